{"code": "entry", "library": "entry/entry.json"}
