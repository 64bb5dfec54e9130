{"code": "EN_C_05", "library": "EN_C_05/EN_C_05.json"}
