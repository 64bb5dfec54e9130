{"code": "korn", "library": "korn/korn.json"}
