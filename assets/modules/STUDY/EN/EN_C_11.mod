{"code": "EN_C_11", "library": "EN_C_11/EN_C_11.json"}
