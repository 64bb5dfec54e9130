{"code": "VEMA_05", "library": "VEMA_05/VEMA_05.json"}
