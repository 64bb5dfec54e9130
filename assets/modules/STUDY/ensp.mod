{"code": "ensp", "library": "ensp/ensp.json"}
