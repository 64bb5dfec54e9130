{"code": "math", "library": "math/math.json"}
