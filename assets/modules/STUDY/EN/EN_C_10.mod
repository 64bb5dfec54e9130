{"code": "EN_C_10", "library": "EN_C_10/EN_C_10.json"}
