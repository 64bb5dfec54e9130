{"code": "event", "library": "event/event.json"}
