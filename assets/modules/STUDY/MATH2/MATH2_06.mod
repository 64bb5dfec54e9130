{"code": "MATH2_06", "library": "MATH2_06/MATH2_06.json"}
