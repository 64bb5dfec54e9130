#!/usr/bin/env python3
"""Writes the placeholder symbol library and package of the word study and quiz (EN/EN_C_11).

Run from the source tree: python3 tools/libgen/word_study_library.py
It writes assets/modules/STUDY/EN/EN_C_11.mod, assets/modules/STUDY/EN/EN_C_11/EN_C_11.json and
assets/listings/EN_C_11.json (its sounds). The frame numbers, labels and instance names are the ones the
module code drives (src/content/activities/EN_C_11); the looks are placeholders.
"""
import json
import os

from study_libraries import Lib, MODULES, ROOT, W, H, rect, text, write

PREFIX = "EN_C_11"
WORDS = ["morning", "afternoon", "evening"]
KOREAN = ["아침", "낮, 오후", "저녁"]
PICTURE_COLORS = ["#ffcc80", "#81d4fa", "#9575cd"]
PICTURE_SIGNS = ["해가 떠요", "해가 높아요", "해가 져요"]
DISTRACTORS = ["night", "hello", "hi", "bye"]
DISTRACTORS_KO = ["밤", "반가워", "안녕", "잘가"]

# Clips with a resting "ready" frame and a "view" animation that ends (and stops) on VIEW_END.
VIEW_END = 24
# The study scene: signalling frames and their cue labels; the run ends on "end".
STUDY_FRAMES = 219
STUDY_CUES = {30: "word30", 78: "writing78", 128: "word128", 190: "lastWord190", 219: "end"}
# The quiz box: "ok" ends on 44, "answer" on 61, "no" on 90; the gauge's run ends on 262.
BOX_LABELS = {"ready": 1, "ok": 2, "answer": 45, "no": 62}
BOX_FRAMES = 90
GAUGE_FRAMES = 262


def box(w, h, color, radius=30, line="#ffffff", thick=4, alpha=1, x=0, y=0):
    return {"items": [rect(w, h, color, x=x, y=y, alpha=alpha, kind="roundRect", radius=radius,
                           line={"thickness": thick, "color": line})]}


def pulse(first, last, scale=1.12):
    """Keys of a child that grows and settles back between first and last."""
    mid = (first + last) // 2
    return [{"frame": first, "scale": 1.0, "tween": True}, {"frame": mid, "scale": scale, "tween": True},
            {"frame": last, "scale": 1.0}]


def ready_view(lib, name, inner, inner_x=0, inner_y=0, extra=None, keys=None):
    """A clip at rest on "ready" (frame 1) whose "view" (frames 2..VIEW_END) animates its inner clip."""
    child = {"depth": 2, "name": "mc", "symbol": inner, "x": inner_x, "y": inner_y}
    if keys is None:
        keys = pulse(2, VIEW_END)
    child["keys"] = keys
    children = (extra or []) + [child]
    lib.clip(name, frames=VIEW_END, labels={"ready": 1, "view": 2}, children=children)


def button(lib, name, label, w, h, color, size=40, fg="#ffffff"):
    lib.clip(name, children=[{"name": "look", "shape": box(w, h, color)},
                             {"name": "label", "y": (h - size * 1.4) / 2, "text": text(label, size, fg, w, size * 1.5)}])


def two_state(lib, name, labels, colors, w, h, size=36):
    children = []
    for f, (label, color) in enumerate(zip(labels, colors), 1):
        children.append({"depth": 1, "name": "look", "frame": f, "shape": box(w, h, color)})
        children.append({"depth": 2, "name": "label", "frame": f, "y": (h - size * 1.4) / 2,
                         "text": text(label, size, "#ffffff", w, size * 1.5)})
    lib.clip(name, frames=2, children=children)


def popup(lib, name, title, buttons, frames=1, labels=None, fields=None):
    """A centred panel over a dim that covers what lies beneath it; `buttons`: (instance, symbol, x)."""
    px, py, pw, ph = 460, 240, 1000, 600
    children = [{"depth": 1, "name": "dim", "shape": {"items": [rect(W, H, "#000000", alpha=0.5)]}},
                {"depth": 2, "name": "panel", "x": px, "y": py, "shape": box(pw, ph, "#ffffff", 50, "#7e57c2", 8)},
                {"depth": 3, "name": "title", "x": px, "y": py + 50, "text": text(title, 60, "#4527a0", pw, 90)}]
    if frames > 1:
        children[1]["keys"] = [{"frame": 2, "alpha": 0.3, "tween": True}, {"frame": frames, "alpha": 1}]
    d = 4
    for field, x, y, w, size, color in fields or []:
        children.append({"depth": d, "name": field, "x": x, "y": y,
                         "text": text("0", size, color, w, size * 1.5)})
        d += 1
    for inst, symbol, x in buttons:
        children.append({"depth": d, "name": inst, "symbol": symbol, "x": x, "y": py + ph - 200})
        d += 1
    lib.clip(name, frames=frames, labels=labels, children=children)


def word_board(lib):
    for n, (word, ko, color) in enumerate(zip(WORDS, KOREAN, PICTURE_COLORS)):
        lib.clip("mcWord_card%d" % n, children=[
            {"name": "look", "shape": box(440, 340, color, 40, "#ffffff", 8, x=-220, y=-170)},
            {"name": "word", "x": -220, "y": -90, "text": text(word, 64, "#263238", 440, 90)},
            {"name": "meaning", "x": -220, "y": 20, "text": text(ko, 48, "#4e342e", 440, 70)}])
        ready_view(lib, "mcWord_%d" % n, "mcWord_card%d" % n, keys=pulse(2, VIEW_END, 1.2))
    button(lib, "btnStudy_look", "공부하기", 360, 120, "#43a047", 48)
    lib.clip("btnStudy_43", frames=40, labels={"ready": 1}, children=[
        {"name": "mc", "symbol": "btnStudy_look", "scale": 1.0, "tween": True, "keys": [
            {"frame": 20, "scale": 1.06, "tween": True},
            {"frame": 40, "scale": 1.0}]}])
    two_state(lib, "btnQuiz_44", ["퀴즈 (잠김)", "퀴즈 풀기"], ["#9e9e9e", "#fb8c00"], 360, 120, 44)
    button(lib, "btnOut_43", "나가기", 140, 90, "#e53935", 36)
    lib.clip("mcDimm_45", children=[{"name": "look", "shape": box(220, 70, "#000000", 20, "#616161", 2, 0.35)},
                                    {"name": "label", "y": 14, "text": text("화면 어둡게", 30, "#ffffff", 220, 44)}])


def study_scene(lib):
    pics = []
    for n, (sign, color) in enumerate(zip(PICTURE_SIGNS, PICTURE_COLORS), 1):
        pics += [{"depth": 1, "name": "look", "frame": n, "shape": box(640, 480, color, 40, "#ffffff", 8)},
                 {"depth": 2, "name": "sun", "frame": n, "x": 250, "y": [220, 60, 240][n - 1],
                  "shape": {"items": [rect(140, 140, "#fff176", kind="ellipse", line={"thickness": 4, "color": "#f57f17"})]}},
                 {"depth": 3, "name": "sign", "frame": n, "y": 400, "text": text(sign, 44, "#37474f", 640, 60)}]
    lib.clip("study_img_mc", frames=3, children=pics)
    ready_view(lib, "study_img", "study_img_mc", keys=pulse(2, VIEW_END, 1.05))
    for name, color in (("black", "#212121"), ("pink", "#ec407a")):
        lib.clip("study_wordE_%s_mc" % name, children=[
            {"name": "tf", "text": text("word", 110, color, 800, 150, "left")}])
        ready_view(lib, "study_wordE_%s" % name, "study_wordE_%s_mc" % name,
                   keys=[{"frame": 2, "y": 0, "tween": True}, {"frame": 12, "y": -30, "tween": True},
                         {"frame": VIEW_END, "y": 0}])
    lib.clip("study_mask", frames=VIEW_END, labels={"ready": 1, "view": 2}, children=[
        {"name": "reveal", "shape": {"items": [rect(800, 160, "#000000")]}, "scaleX": 0.001, "tween": True,
         "keys": [{"frame": 2, "scaleX": 0.001, "tween": True}, {"frame": VIEW_END, "scaleX": 1}]}])
    lib.clip("study_wordK_mc", children=[{"name": "tf", "text": text("뜻", 64, "#5d4037", 800, 90, "left")}])
    ready_view(lib, "study_wordK", "study_wordK_mc")
    writing = []
    for n, (word, ko) in enumerate(zip(WORDS, KOREAN), 1):
        writing += [
            {"depth": 1, "name": "board", "frame": n, "shape": {"items": [
                rect(800, 200, "#ffffff", kind="roundRect", radius=20, line={"thickness": 3, "color": "#90a4ae"}),
                rect(760, 2, "#b0bec5", x=20, y=70), rect(760, 2, "#b0bec5", x=20, y=130)]}},
            {"depth": 2, "name": "trace", "frame": n, "x": 20, "y": 40,
             "text": text(word, 96, "#cfd8dc", 760, 130, "left", bold=False)},
            {"depth": 3, "name": "mcKor", "frame": n, "symbol": "study_kor_%d" % (n - 1), "x": 560, "y": -60}]
        lib.clip("study_kor_%d" % (n - 1), children=[
            {"name": "look", "shape": box(240, 80, "#ffe082", 30, "#ff8f00", 3)},
            {"name": "label", "y": 14, "text": text(ko, 40, "#5d4037", 240, 56)}])
    lib.clip("study_writing_mc", frames=3, children=writing)
    ready_view(lib, "study_writing", "study_writing_mc",
               keys=[{"frame": 2, "x": 0, "tween": True}, {"frame": 8, "x": 20, "tween": True},
                     {"frame": 16, "x": -20, "tween": True}, {"frame": VIEW_END, "x": 0}])
    two_state(lib, "study_btnPlayPause", ["멈춤", "계속"], ["#5c6bc0", "#43a047"], 200, 100, 40)
    two_state(lib, "study_btnKor", ["한글 보기", "한글 끄기"], ["#8d6e63", "#ff8f00"], 220, 100, 38)
    button(lib, "study_btnQuizGo", "퀴즈 풀기", 260, 110, "#fb8c00", 40)
    button(lib, "study_btnReStudy", "다시 공부", 260, 110, "#43a047", 40)
    button(lib, "study_btnStudyOut", "그만하기", 260, 110, "#e53935", 40)
    popup(lib, "study_endPop", "참 잘했어요!", [("btnQuizGo", "study_btnQuizGo", 520),
                                             ("btnReStudy", "study_btnReStudy", 830),
                                             ("btnStudyOut", "study_btnStudyOut", 1140)])
    labels = {"ready": 1, "view": 2}
    for frame, label in STUDY_CUES.items():
        labels[label] = frame
    span = [1, STUDY_FRAMES]
    children = [
        {"depth": 1, "name": "bg", "frames": span, "shape": {"items": [rect(W, H, "#fffde7"), rect(W, 150, "#7e57c2")]}},
        {"depth": 2, "name": "title", "frames": span, "x": 300, "y": 40, "text": text("Word Study 낱말 공부", 56, "#ffffff", 1320, 80)},
        {"depth": 3, "name": "numLook", "frames": span, "x": 60, "y": 25, "shape": {"items": [
            rect(100, 100, "#ffffff", kind="ellipse", line={"thickness": 4, "color": "#4527a0"})]}},
        {"depth": 4, "name": "tfNum", "frames": span, "x": 60, "y": 45, "text": text("5", 48, "#4527a0", 100, 60)},
        {"depth": 5, "name": "track", "frames": span, "x": 160, "y": 1000, "shape": {"items": [
            rect(1600, 24, "#e0e0e0", kind="roundRect", radius=12)]}},
        {"depth": 6, "name": "progress", "frames": span, "x": 160, "y": 1000, "scaleX": 0.001,
         "shape": {"items": [rect(1600, 24, "#7e57c2", kind="roundRect", radius=12)]},
         "keys": [{"frame": 2, "scaleX": 0.001, "tween": True}, {"frame": STUDY_FRAMES, "scaleX": 1}]},
        {"depth": 10, "name": "mcImg", "frames": span, "symbol": "study_img", "x": 140, "y": 220},
        {"depth": 11, "name": "mcWordE_black", "frames": span, "symbol": "study_wordE_black", "x": 900, "y": 200},
        {"depth": 12, "name": "mcWordPinkMask", "frames": span, "symbol": "study_mask", "x": 900, "y": 200},
        {"depth": 13, "name": "mcWordE_pink", "frames": span, "symbol": "study_wordE_pink", "x": 900, "y": 200,
         "mask": 12},
        {"depth": 14, "name": "mcWordK", "frames": span, "symbol": "study_wordK", "x": 900, "y": 380},
        {"depth": 15, "name": "mcWriting", "frames": span, "symbol": "study_writing", "x": 900, "y": 560},
        {"depth": 16, "name": "btnPlayPause", "frames": span, "symbol": "study_btnPlayPause", "x": 140, "y": 830},
        {"depth": 17, "name": "btnKor", "frames": span, "symbol": "study_btnKor", "x": 380, "y": 830},
        # A marker running with the word's run.
        {"depth": 18, "name": "runner", "frames": span, "x": 150, "y": 985, "shape": {"items": [
            rect(54, 54, "#ffca28", kind="ellipse", line={"thickness": 3, "color": "#ff6f00"})]},
         "keys": [{"frame": 2, "x": 150, "tween": True}, {"frame": STUDY_FRAMES, "x": 1730}]},
        {"depth": 30, "name": "mcStudyEndPop", "frames": span, "symbol": "study_endPop"},
    ]
    lib.clip("QIR47_mcSceneStudy", frames=STUDY_FRAMES, labels=labels, children=children)


def quiz_scene(lib):
    pics = []
    for n, (sign, color) in enumerate(zip(PICTURE_SIGNS, PICTURE_COLORS), 1):
        pics += [{"depth": 1, "name": "look", "frame": n, "shape": box(480, 300, color, 40, "#ffffff", 8)},
                 {"depth": 2, "name": "sun", "frame": n, "x": 190, "y": [120, 30, 130][n - 1],
                  "shape": {"items": [rect(100, 100, "#fff176", kind="ellipse", line={"thickness": 4, "color": "#f57f17"})]}},
                 {"depth": 3, "name": "sign", "frame": n, "y": 240, "text": text(sign, 36, "#37474f", 480, 50)}]
    lib.clip("quiz_img_mc", frames=3, children=pics)
    ready_view(lib, "quiz_img", "quiz_img_mc", keys=pulse(2, VIEW_END, 1.08))
    lib.clip("mcSceneQuiz_tf", frames=2, children=[
        {"depth": 1, "name": "look", "frame": 1, "shape": box(380, 200, "#e3f2fd", 30, "#1e88e5", 6)},
        {"depth": 1, "name": "look", "frame": 2, "shape": box(380, 200, "#fff3e0", 30, "#fb8c00", 6)},
        {"depth": 2, "name": "tf", "frames": [1, 2], "y": 60, "text": text("", 60, "#263238", 380, 84)}])
    ok = [a for a in range(BOX_LABELS["ok"], BOX_LABELS["answer"])]
    lib.clip("mcSceneQuiz_box_50", frames=BOX_FRAMES, labels=BOX_LABELS, children=[
        {"depth": 1, "name": "mcTf", "symbol": "mcSceneQuiz_tf",
         "keys": [{"frame": 2, "scale": 1.0, "tween": True}, {"frame": 20, "scale": 1.08, "tween": True},
                  {"frame": 44, "scale": 1.0}, {"frame": 62, "x": 0, "tween": True}, {"frame": 70, "x": 24, "tween": True},
                  {"frame": 78, "x": -24, "tween": True}, {"frame": 90, "x": 0}]},
        {"depth": 2, "name": "okMark", "frames": [ok[0], ok[-1]], "x": 140, "y": -60, "text": text("O", 90, "#43a047", 100, 110),
         "alpha": 0.2, "tween": True, "keys": [{"frame": 16, "alpha": 1}]},
        {"depth": 2, "name": "answerRing", "frames": [45, 61], "x": -10, "y": -10,
         "shape": {"items": [rect(400, 220, "#ffeb3b", kind="roundRect", radius=36, alpha=0,
                                  line={"thickness": 10, "color": "#fdd835"})]},
         "alpha": 0.2, "tween": True, "keys": [{"frame": 53, "alpha": 1, "tween": True}, {"frame": 61, "alpha": 1}]},
        {"depth": 2, "name": "noMark", "frames": [62, 90], "x": 140, "y": -60, "text": text("X", 90, "#e53935", 100, 110),
         "alpha": 0.2, "tween": True, "keys": [{"frame": 76, "alpha": 1}]}])
    lib.clip("mcSceneQuiz_Gauge_47", frames=GAUGE_FRAMES, labels={"ready": 1}, children=[
        {"depth": 1, "name": "track", "shape": {"items": [rect(1400, 40, "#e0e0e0", kind="roundRect", radius=20)]}},
        {"depth": 2, "name": "bar", "shape": {"items": [rect(1400, 40, "#26a69a", kind="roundRect", radius=20)]},
         "scaleX": 1, "tween": True, "keys": [{"frame": GAUGE_FRAMES, "scaleX": 0.001}]},
        {"depth": 3, "name": "clock", "x": -90, "y": -10, "text": text("시간", 40, "#00796b", 80, 60)}])
    button(lib, "quiz_btnQuizOut", "나가기", 140, 90, "#e53935", 36)
    button(lib, "quiz_btnQuizResume", "계속하기", 260, 110, "#43a047", 40)
    button(lib, "quiz_btnReQuiz", "다시 풀기", 260, 110, "#fb8c00", 40)
    button(lib, "quiz_btnLeave", "그만하기", 260, 110, "#e53935", 40)
    popup(lib, "quiz_outPop", "잠깐 쉬어요", [("btnQuizResume", "quiz_btnQuizResume", 620),
                                          ("btnQuizOut", "quiz_btnLeave", 1040)],
          frames=15, labels={"ready": 1, "view": 2})
    popup(lib, "quiz_endPop", "퀴즈 끝!", [("btnReQuiz", "quiz_btnReQuiz", 620), ("btnQuizOut", "quiz_btnLeave", 1040)],
          fields=[("tfGood", 560, 380, 400, 56, "#2e7d32"), ("tfBad", 960, 380, 400, 56, "#c62828")])
    end = lib.symbols["quiz_endPop"]["children"]
    end += [{"depth": 20, "name": "goodLabel", "x": 560, "y": 460, "text": text("맞았어요", 36, "#2e7d32", 400, 50)},
            {"depth": 21, "name": "badLabel", "x": 960, "y": 460, "text": text("틀렸어요", 36, "#c62828", 400, 50)}]
    children = [
        {"depth": 1, "name": "bg", "shape": {"items": [rect(W, H, "#e8f5e9"), rect(W, 150, "#43a047")]}},
        {"depth": 2, "name": "title", "x": 300, "y": 40, "text": text("Word Quiz 낱말 퀴즈", 56, "#ffffff", 1320, 80)},
        {"depth": 3, "name": "numLook", "x": 40, "y": 25, "shape": {"items": [
            rect(140, 100, "#ffffff", kind="roundRect", radius=30, line={"thickness": 4, "color": "#1b5e20"})]}},
        {"depth": 4, "name": "tfNum", "x": 40, "y": 45, "text": text("28", 48, "#1b5e20", 140, 60)},
        {"depth": 5, "name": "mcImg", "symbol": "quiz_img", "x": 720, "y": 190},
    ]
    for i in range(4):
        children.append({"depth": 10 + i, "name": "mcBox%d" % i, "symbol": "mcSceneQuiz_box_50",
                         "x": 110 + 430 * i, "y": 600})
    children += [{"depth": 20, "name": "mcGauge", "symbol": "mcSceneQuiz_Gauge_47", "x": 260, "y": 920},
                 {"depth": 21, "name": "btnQuizOut", "symbol": "quiz_btnQuizOut", "x": 1740, "y": 30},
                 {"depth": 30, "name": "mcOutPop", "symbol": "quiz_outPop"},
                 {"depth": 31, "name": "mcQuizEndPop", "symbol": "quiz_endPop"}]
    lib.clip("QIR47_mcSceneQuiz", children=children)


def sounds(lib):
    for n, word in enumerate(WORDS):
        lib.narration("%s_WORD%d" % (PREFIX, n), word, "en")
        lib.narration("%s_Writing%d" % (PREFIX, n), "%s. %s, 따라 써 보세요." % (KOREAN[n], KOREAN[n]), "ko")
    lib.narration(PREFIX + "_OK", "딩동댕! 맞았어요.", "ko")
    lib.narration(PREFIX + "_NO", "Oops! Try again.", "en")
    lib.tone(PREFIX + "_DELAY", 0.6, 0)


def main():
    lib = Lib(PREFIX)
    lib.folder = "EN/" + PREFIX
    word_board(lib)
    study_scene(lib)
    quiz_scene(lib)
    sounds(lib)
    root = PREFIX + "_main"
    lib.clip("mcDepth_46")
    lib.clip(root, children=[
        {"depth": 1, "name": "bg", "shape": {"items": [rect(W, H, "#e3f2fd"), rect(W, 150, "#1e88e5")]}},
        {"depth": 2, "name": "title", "x": 300, "y": 40, "text": text("Today's Words 오늘의 낱말", 56, "#ffffff", 1320, 80)},
        {"depth": 10, "name": "mcWord0", "symbol": "mcWord_0", "x": 400, "y": 420},
        {"depth": 11, "name": "mcWord1", "symbol": "mcWord_1", "x": 960, "y": 420},
        {"depth": 12, "name": "mcWord2", "symbol": "mcWord_2", "x": 1520, "y": 420},
        {"depth": 20, "name": "mcDepth", "symbol": "mcDepth_46"},
        {"depth": 21, "name": "btnStudy", "symbol": "btnStudy_43", "x": 560, "y": 760},
        {"depth": 22, "name": "btnQuiz", "symbol": "btnQuiz_44", "x": 1000, "y": 760},
        {"depth": 23, "name": "mcDimm", "symbol": "mcDimm_45", "x": 40, "y": 980},
        {"depth": 30, "name": "mcSceneStudy", "symbol": "QIR47_mcSceneStudy"},
        {"depth": 31, "name": "btnOut", "symbol": "btnOut_43", "x": 1740, "y": 30},
        # Drawn over the out button: the quiz is left through its own out popup.
        {"depth": 40, "name": "mcSceneQuiz", "symbol": "QIR47_mcSceneQuiz"},
    ])
    lib.save(root, os.path.join(MODULES, "STUDY", "EN", PREFIX + ".mod"), PREFIX)
    write(os.path.join(ROOT, "assets", "listings", PREFIX + ".json"), {"sounds": lib.sounds})


if __name__ == "__main__":
    main()
