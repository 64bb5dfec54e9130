{"code": "E2_M1_00", "library": "E2_M1_00/E2_M1_00.json"}
