{"code": "sign", "library": "sign/sign.json"}
