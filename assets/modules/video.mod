{"code": "video", "library": "video/video.json"}
