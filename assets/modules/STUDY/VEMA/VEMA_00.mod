{"code": "VEMA_00", "library": "VEMA_00/VEMA_00.json"}
