#!/usr/bin/env python3
"""Writes the placeholder symbol library and package of the English sentence test (EN/EN_C_10).

Run from the source tree: python3 tools/libgen/sentence_test_library.py
It writes assets/modules/STUDY/EN/EN_C_10.mod, its library and assets/listings/EN_C_10.json (the
English voices of the character and the feedback). The instance names, frames and labels are the ones
the module code drives; the looks are placeholders.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from study_libraries import MODULES, ROOT, W, H, Lib, rect, text, write  # noqa: E402

ACCENT = "#ec407a"
INK = "#37474f"

# The tile words of each question (mcBox0, mcBox1, mcBox2) and the sentence around the blanks:
# (blank name, x, y) places and the texts between them.
QUESTIONS = [
    (["Bye", "Good", "Hello"], [("box0", 0, 0)], [(", I am Tom.", 260, 12, 620)], "Two friends meet"),
    (["Hello", "Bye", "Good"], [("box0", 0, 0), ("box1", 0, 150)],
     [(", Mina!", 260, 12, 400), ("luck!", 260, 162, 400)], "A friend goes home"),
    (["Hi", "Good", "afternoon"], [("box0", 0, 0), ("box1", 260, 0)],
     [(", Ms. Kim.", 520, 12, 380)], "The sun is high"),
    (["night", "morning", "Good"], [("box0", 150, 0), ("box1", 0, 150)],
     [("It is", 0, 12, 150), (".", 400, 12, 60), ("night, Dad!", 260, 162, 500)], "The moon is out"),
    (["morning", "Good", "evening"], [("box0", 150, 0), ("box1", 0, 150)],
     [("It is", 0, 12, 150), (".", 400, 12, 60), ("evening, everyone!", 260, 162, 560)], "The sun goes down"),
]
GOOD_WORDS = ["Perfect!", "Excellent!", "Great job!", "Wonderful!", "Super!", "Amazing!", "Fantastic!",
              "Well done!"]
CHAR_FRAMES = 181
FEED_FRAMES = 120


def button(lib, name, label, w, h, color, ink="#ffffff"):
    lib.clip(name, children=[
        {"name": "look", "shape": {"items": [rect(w, h, color, kind="roundRect", radius=h / 2,
                                                  line={"thickness": 4, "color": "#ffffff"})]}},
        {"name": "label", "y": (h - 56) / 2, "text": text(label, 38, ink, w, 56)}])


def blank(lib):
    lib.clip("KBlankMovie2", children=[
        {"name": "well", "shape": {"items": [rect(240, 90, "#fffde7", kind="roundRect", radius=18,
                                                  line={"thickness": 4, "color": "#ffb300"})]}},
        {"name": "txt", "y": 14, "text": text("", 46, INK, 240, 62)},
        {"name": "mcQMark", "symbol": "mc_qmark", "x": 120, "y": 45}])
    lib.clip("mc_qmark", children=[
        {"name": "dot", "shape": {"items": [{"type": "ellipse", "x": -32, "y": -32, "width": 64, "height": 64,
                                             "color": "#ffb300", "alpha": 1}]}},
        {"name": "mark", "x": -32, "y": -28, "text": text("?", 44, "#ffffff", 64, 56)}])


def sentence(lib):
    frames = len(QUESTIONS)
    kids = []
    for q, (_, blanks, texts, _) in enumerate(QUESTIONS, 1):
        for name, x, y in blanks:
            kids.append({"depth": 10 + int(name[-1]), "name": name, "symbol": "KBlankMovie2", "frame": q,
                         "x": x, "y": y})
        for k, (t, x, y, w) in enumerate(texts):
            kids.append({"depth": 1 + k, "name": "words", "frame": q, "x": x, "y": y,
                         "text": text(t, 52, INK, w, 70, align="left")})
    # The flying word stays one instance over every frame, above the blanks.
    kids.append({"depth": 20, "name": "box", "symbol": "KBlankMovie2"})
    lib.clip("Timeline_6", frames=frames, children=kids)


def pictures(lib):
    scenes = {
        1: [{"type": "ellipse", "x": 140, "y": 150, "width": 120, "height": 120, "color": "#ffcc80"},
            {"type": "ellipse", "x": 380, "y": 150, "width": 120, "height": 120, "color": "#a5d6a7"},
            rect(100, 160, "#42a5f5", 150, 270), rect(100, 160, "#ef5350", 390, 270)],
        2: [{"type": "ellipse", "x": 160, "y": 150, "width": 120, "height": 120, "color": "#ffcc80"},
            rect(100, 160, "#42a5f5", 170, 270), rect(140, 200, "#8d6e63", 430, 200)],
        3: [{"type": "ellipse", "x": 260, "y": 60, "width": 140, "height": 140, "color": "#ffeb3b"},
            rect(640, 120, "#81c784", 0, 320)],
        4: [rect(640, 440, "#1a237e", 0, 0), {"type": "ellipse", "x": 420, "y": 60, "width": 120,
                                              "height": 120, "color": "#fff9c4"}],
        5: [rect(640, 440, "#ff8a65", 0, 0), {"type": "ellipse", "x": 250, "y": 250, "width": 150,
                                              "height": 150, "color": "#ffca28"}, rect(640, 120, "#5d4037", 0, 320)],
    }
    kids = []
    for q, (_, _, _, caption) in enumerate(QUESTIONS, 1):
        items = [rect(640, 440, "#e3f2fd", kind="roundRect", radius=30, line={"thickness": 6, "color": "#90caf9"})]
        items += scenes[q]
        kids.append({"depth": 1, "name": "picture", "frame": q, "shape": {"items": items}})
        kids.append({"depth": 2, "name": "caption", "frame": q, "x": 0, "y": 450,
                     "text": text("(" + caption + ")", 34, "#546e7a", 640, 50)})
    lib.clip("mc_pictures", frames=len(QUESTIONS), children=kids)


def quiz(lib):
    lib.clip("mc_tile", children=[
        {"name": "look", "shape": {"items": [rect(260, 100, "#7e57c2", kind="roundRect", radius=24,
                                                  line={"thickness": 4, "color": "#ffffff"})]}},
        {"name": "txtExp", "y": 18, "text": text("", 46, "#ffffff", 260, 64)},
        {"name": "mcCheck", "symbol": "mc_check", "x": 236, "y": 2}])
    lib.clip("mc_check", children=[
        {"name": "dot", "shape": {"items": [{"type": "ellipse", "x": -18, "y": -18, "width": 36, "height": 36,
                                             "color": "#ffeb3b", "alpha": 1,
                                             "line": {"thickness": 3, "color": "#ffffff"}}]}}])
    button(lib, "btn_check", "Check", 280, 96, "#43a047")
    blank(lib)
    sentence(lib)
    pictures(lib)
    lib.clip("QuesType3", children=[
        {"name": "panel", "shape": {"items": [rect(1720, 860, "#ffffff", 100, 170, kind="roundRect", radius=40,
                                                   line={"thickness": 6, "color": "#f8bbd0"})]}},
        {"name": "hint", "x": 860, "y": 200, "text": text("Tap a word to fill in the blank.", 36, "#8e24aa",
                                                          900, 50, align="left")},
        {"name": "mcImgContainer", "symbol": "mc_pictures", "x": 160, "y": 240},
        {"name": "mcQuestion", "symbol": "Timeline_6", "x": 860, "y": 300},
        {"name": "mcBox0", "symbol": "mc_tile", "x": 860, "y": 700},
        {"name": "mcBox1", "symbol": "mc_tile", "x": 1160, "y": 700},
        {"name": "mcBox2", "symbol": "mc_tile", "x": 1460, "y": 700},
        {"name": "btnCheck", "symbol": "btn_check", "x": 1440, "y": 870}])


def countdown(lib):
    kids = [{"name": "look", "shape": {"items": [rect(300, 96, "#ffffff", kind="roundRect", radius=48,
                                                      line={"thickness": 5, "color": ACCENT})]}},
            {"name": "clock", "x": 28, "y": 24, "shape": {"items": [
                {"type": "ellipse", "x": 0, "y": 0, "width": 48, "height": 48, "color": "#ffffff",
                 "line": {"thickness": 5, "color": ACCENT}}, rect(5, 18, ACCENT, 22, 8), rect(14, 5, ACCENT, 24, 22)]}}]
    for name, x in (("txtMinute", 90), ("txtSecond", 190)):
        kids.append({"name": name + "Shadow", "x": x + 3, "y": 17, "text": text("00", 52, "#f8bbd0", 90, 64)})
        kids.append({"name": name, "x": x, "y": 14, "text": text("00", 52, INK, 90, 64)})
    kids.append({"name": "colon", "x": 170, "y": 12, "text": text(":", 52, INK, 30, 64)})
    lib.clip("Timeline_23", children=kids)


def result_sheet(lib):
    lib.clip("mc_ox", frames=3, children=[
        {"depth": 1, "name": "mark", "frame": 1, "shape": {"items": [
            {"type": "ellipse", "x": 0, "y": 0, "width": 44, "height": 44, "line": {"thickness": 7, "color": "#e53935"}}]}},
        {"depth": 1, "name": "mark", "frame": 2, "text": text("X", 44, "#1e88e5", 44, 50)},
        {"depth": 1, "name": "mark", "frame": 3, "shape": {"items": [rect(44, 10, "#9e9e9e", 0, 17)]}}])
    lib.clip("mc_ans_row", children=[
        {"name": "strip", "shape": {"items": [rect(760, 54, "#fce4ec", kind="roundRect", radius=14)]}},
        {"name": "label", "x": 20, "y": 8, "text": text("No.", 32, "#ad1457", 70, 40, align="left")},
        {"name": "txtNum", "x": 90, "y": 6, "text": text("", 34, INK, 60, 44)},
        {"name": "mcOX", "symbol": "mc_ox", "x": 330, "y": 5},
        {"name": "txtJumsu", "x": 560, "y": 6, "text": text("", 34, INK, 120, 44, align="right")},
        {"name": "unit", "x": 690, "y": 8, "text": text("pt", 30, "#ad1457", 50, 40, align="left")}])
    button(lib, "btn_complete", "OK", 240, 84, ACCENT)
    button(lib, "btn_retry_wrong", "Wrong ones", 240, 70, "#bdbdbd", "#616161")
    button(lib, "btn_sheet_next", "Next", 180, 70, "#bdbdbd", "#616161")
    button(lib, "btn_retry_first", "From the start", 250, 70, "#bdbdbd", "#616161")
    # The dim leaves the header (and its exit button) open to taps.
    kids = [{"name": "mcDimm", "y": 140, "shape": {"items": [rect(W, H - 140, "#000000", alpha=0.5)]}},
            {"name": "sheet", "shape": {"items": [rect(1000, 920, "#ffffff", 460, 150, kind="roundRect", radius=40,
                                                       line={"thickness": 6, "color": ACCENT})]}},
            {"name": "title", "x": 460, "y": 162, "text": text("My Result", 52, ACCENT, 1000, 70)}]
    for i in range(10):
        kids.append({"name": "mcAns%d" % i, "symbol": "mc_ans_row", "x": 580, "y": 240 + 58 * i})
    for label, name, x in (("Questions", "txtNum", 560), ("Right", "txtResult", 860), ("Score", "txtScore", 1140)):
        kids.append({"name": "label" + name, "x": x, "y": 828, "text": text(label, 30, "#ad1457", 240, 40)})
        kids.append({"name": name, "x": x, "y": 862, "text": text("", 52, INK, 240, 66)})
    kids += [{"name": "btnRetryWrong", "symbol": "btn_retry_wrong", "x": 490, "y": 975},
             {"name": "btnNext", "symbol": "btn_sheet_next", "x": 745, "y": 975},
             {"name": "btnRetryFromFirst", "symbol": "btn_retry_first", "x": 940, "y": 975},
             {"name": "btnComplete", "symbol": "btn_complete", "x": 1205, "y": 968}]
    lib.clip("Timeline_55", children=kids)


def feedback(lib, name, headline, line, color):
    snd = "s_" + name
    lib.narration(snd, line, "en")
    lib.clip(name, frames=FEED_FRAMES, children=[
        {"name": "star", "shape": {"items": [{"type": "ellipse", "x": -90, "y": -90, "width": 180, "height": 180,
                                              "color": color, "line": {"thickness": 8, "color": "#ffffff"}}]},
         "scale": 0.4, "alpha": 0.5, "tween": True,
         "keys": [{"frame": 12, "scale": 1.15, "alpha": 1, "tween": True}, {"frame": 20, "scale": 1}]},
        {"name": "headline", "x": -400, "y": 110, "text": text(headline, 64, color, 800, 86)}],
        sounds=[{"sound": snd, "frames": [2, FEED_FRAMES], "loops": 0}])


def end_popup(lib):
    feedback(lib, "fb_default", "Nice work!", "Nice work! You finished the sentence test.", "#ff9800")
    for k, word in enumerate(GOOD_WORDS):
        feedback(lib, "fb_good%d" % k, word, word + " All sentences are right!", "#e91e63")
    button(lib, "btn_retry", "Retry", 240, 90, "#42a5f5")
    button(lib, "btn_next", "Next", 240, 90, "#9e9e9e")
    button(lib, "btn_exit", "Exit", 240, 90, "#ef5350")
    labels = {"default": 2}
    for k in range(8):
        labels["good%d" % k] = 3 + k
    kids = [{"depth": 1, "name": "dim", "frames": [2, 10], "shape": {"items": [rect(W, H, "#000000", alpha=0.6)]}},
            {"depth": 2, "name": "panel", "frames": [2, 10], "shape": {"items": [
                rect(900, 640, "#ffffff", 510, 220, kind="roundRect", radius=48, line={"thickness": 8, "color": ACCENT})]}},
            {"depth": 3, "name": "mc", "frame": 2, "symbol": "fb_default", "x": 960, "y": 420}]
    for k in range(8):
        kids.append({"depth": 3, "name": "mc", "frame": 3 + k, "symbol": "fb_good%d" % k, "x": 960, "y": 420})
    kids += [{"depth": 10, "name": "btnRetry", "frames": [2, 10], "symbol": "btn_retry", "x": 580, "y": 720},
             {"depth": 11, "name": "btnNext", "frames": [2, 10], "symbol": "btn_next", "x": 840, "y": 720},
             {"depth": 12, "name": "btnExit", "frames": [2, 10], "symbol": "btn_exit", "x": 1100, "y": 720}]
    lib.clip("mc_69", frames=10, labels=labels, children=kids)


def character(lib):
    # Spoken within the intro's six seconds, which cut a longer line.
    lib.narration("s_dubo_intro", "Hi, I am Dubo! Tap the words to fill in the blanks, then press check.", "en")
    body = {"items": [
        {"type": "ellipse", "x": 0, "y": 60, "width": 200, "height": 200, "color": "#4db6ac",
         "line": {"thickness": 6, "color": "#ffffff"}},
        {"type": "ellipse", "x": 30, "y": 0, "width": 140, "height": 130, "color": "#80cbc4",
         "line": {"thickness": 6, "color": "#ffffff"}},
        {"type": "ellipse", "x": 60, "y": 40, "width": 26, "height": 26, "color": "#263238"},
        {"type": "ellipse", "x": 114, "y": 40, "width": 26, "height": 26, "color": "#263238"},
        rect(50, 10, "#263238", 75, 90)]}
    last = CHAR_FRAMES
    lib.clip("mcDubo03", frames=last, labels={"ready": 1, "view": 2}, children=[
        {"depth": 1, "name": "dim", "frames": [2, last - 1], "shape": {"items": [rect(W, H, "#000000")]},
         "alpha": 0, "tween": True, "keys": [{"frame": 15, "alpha": 0.45}, {"frame": last - 15, "alpha": 0.45,
                                                                          "tween": True}, {"frame": last - 1, "alpha": 0}]},
        {"depth": 2, "name": "dubo", "shape": body, "x": 20, "y": 800, "scale": 0.8,
         "keys": [{"frame": 2, "x": 20, "y": 800, "scale": 0.8, "tween": True},
                  {"frame": 20, "x": 560, "y": 420, "scale": 1.3},
                  {"frame": last - 20, "x": 560, "y": 420, "scale": 1.3, "tween": True},
                  {"frame": last, "x": 20, "y": 800, "scale": 0.8}]},
        {"depth": 3, "name": "bubble", "frames": [22, last - 22], "shape": {"items": [
            rect(820, 300, "#ffffff", 860, 360, kind="roundRect", radius=60, line={"thickness": 6, "color": ACCENT})]}},
        {"depth": 4, "name": "bubbleText", "frames": [22, last - 22], "x": 900, "y": 390,
         "text": text("Hi, I am Dubo!\nTap the words to fill in\nthe blanks, then press Check.", 44, INK, 740, 240,
                      multiline=True)}],
        sounds=[{"sound": "s_dubo_intro", "frames": [2, last], "loops": 0}])


def header(lib):
    lib.clip("mc_bg", children=[
        {"name": "fill", "shape": {"items": [rect(W, H, "#fff8e1"), rect(W, 140, ACCENT)]}},
        {"name": "title", "x": 460, "y": 36, "text": text("Sentence Test", 56, "#ffffff", 1000, 76)}])
    button(lib, "btn_out", "Exit", 150, 90, "#ffffff", ACCENT)
    lib.clip("mc_num", frames=5, children=[
        {"depth": 1, "name": "label", "frame": q, "text": text("Q%d / 5" % q, 48, "#ffffff", 220, 70, align="left")}
        for q in range(1, 6)])
    navi = []
    for q in range(1, 6):
        items = []
        for k in range(5):
            items.append({"type": "ellipse", "x": k * 56, "y": 0, "width": 36, "height": 36,
                          "color": "#ffeb3b" if k + 1 == q else "#f8bbd0" if k + 1 > q else "#ffffff",
                          "line": {"thickness": 3, "color": "#ffffff"}})
        navi.append({"depth": 1, "name": "dots", "frame": q, "shape": {"items": items}})
    lib.clip("mc_navi", frames=5, children=navi)
    lib.clip("mc_hurry", children=[
        {"name": "look", "shape": {"items": [rect(400, 120, "#ff7043", kind="roundRect", radius=60)]}},
        {"name": "label", "y": 28, "text": text("Hurry up!", 56, "#ffffff", 400, 70)}])
    lib.clip("mc_sound", children=[
        {"name": "look", "shape": {"items": [rect(90, 80, "#ffffff", kind="roundRect", radius=20, alpha=0.85)]}},
        {"name": "label", "y": 14, "text": text("♪", 44, ACCENT, 90, 56)}])


def main():
    lib = Lib("EN_C_10")
    lib.folder = "EN/EN_C_10"
    header(lib)
    quiz(lib)
    countdown(lib)
    result_sheet(lib)
    end_popup(lib)
    character(lib)
    root = "EN_C_10_main"
    lib.clip(root, children=[
        {"depth": 1, "name": "mcBg", "symbol": "mc_bg"},
        {"depth": 2, "name": "btnOut", "symbol": "btn_out", "x": 30, "y": 25},
        {"depth": 3, "name": "mcNum", "symbol": "mc_num", "x": 220, "y": 36},
        {"depth": 4, "name": "mcQuesNavi", "symbol": "mc_navi", "x": 1180, "y": 52},
        {"depth": 5, "name": "mcSoundApply", "symbol": "mc_sound", "x": 1490, "y": 30},
        {"depth": 6, "name": "mcTimer", "symbol": "Timeline_23", "x": 1590, "y": 22},
        {"depth": 10, "name": "mcQuiz", "symbol": "QuesType3"},
        {"depth": 20, "name": "mcHurryUp", "symbol": "mc_hurry", "x": 760, "y": 480},
        {"depth": 30, "name": "mcChar", "symbol": "mcDubo03"},
        {"depth": 40, "name": "mcResult", "symbol": "Timeline_55"},
        {"depth": 50, "name": "mcEndPop", "symbol": "mc_69"}])
    lib.save(root, os.path.join(MODULES, "STUDY", "EN", "EN_C_10.mod"), "EN_C_10")
    write(os.path.join(ROOT, "assets", "listings", "EN_C_10.json"), {"sounds": lib.sounds})


if __name__ == "__main__":
    main()
