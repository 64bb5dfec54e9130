{"code": "EN_C_00", "library": "EN_C_00/EN_C_00.json"}
