#!/usr/bin/env python3
"""Writes the placeholder symbol library, package and listing of the number crossword MATH2_06.

Run from the source tree: python3 tools/libgen/crossword_library.py
It writes assets/modules/STUDY/MATH2/MATH2_06.mod, MATH2_06/MATH2_06.json and
assets/listings/crossword.json (pictures, music, narrations and effect sounds). Frame numbers, labels
and instance names are the ones the module code drives; the looks are placeholders.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from study_libraries import MODULES, ROOT, Lib, rect, write  # noqa: E402
from study_libraries import text as study_text  # noqa: E402

PACKAGED = "modules/STUDY/MATH2"

PITCH, BOX = 96, 88
GRID_X, GRID_Y = 330, 340
# Box number -> (column, row) of the crossing answers.
CELLS = {0: (2, 0), 1: (2, 1), 2: (3, 1), 3: (4, 1), 4: (0, 2), 5: (1, 2), 6: (2, 2),
         7: (0, 4), 8: (1, 4), 9: (2, 4), 11: (1, 5), 15: (1, 6),
         10: (7, 3), 12: (5, 4), 13: (6, 4), 14: (7, 4), 16: (6, 5), 17: (7, 5), 18: (8, 5),
         19: (4, 6), 20: (5, 6), 21: (6, 6)}
QUESTIONS = ["세로: 200 + 30", "가로: 100 × 3", "가로: 900 + 10", "가로: 400 - 40", "세로: 300 × 2",
             "가로: 700 + 40", "세로: 500 - 20", "가로: 400 × 2", "세로: 50 + 50", "가로: 250 × 2"]


lib = Lib("MATH2_06", labels_last=True)
lib.folder = "MATH2/MATH2_06"


def text(t, size, color="#333333", w=400, h=60, align="center"):
    """The crossword's texts are one line each."""
    return study_text(t, size, color, w, h, align, multiline=None)


def button(name, label, w, h, color):
    lib.clip(name, children=[{"shape": {"items": [rect(w, h, color, kind="roundRect", radius=18,
                                                   line={"thickness": 3, "color": "#333333"})]}},
                         {"text": text(label, 30, "#ffffff", w, h - 30), "y": 15}])


def digit_frames(w, h, fill, ink, centred=False):
    """Ten frames, frame d + 1 drawing the digit d with a shape and static text."""
    ox, oy = (-w / 2, -h / 2) if centred else (0, 0)
    kids = []
    for d in range(10):
        kids.append({"depth": 1, "frame": d + 1, "shape": {"items": [rect(w, h, fill, ox, oy, kind="roundRect", radius=10)]}})
        kids.append({"depth": 2, "frame": d + 1, "text": text(str(d), int(h * 0.6), ink, w, h), "x": ox,
                     "y": oy + h * 0.12})
    return kids


def animation(name, frames, color, label, w=240, h=260):
    """A looping placeholder animation: a body that bobs and a caption."""
    lib.clip(name, frames, children=[
        {"shape": {"items": [rect(w, h, color, kind="roundRect", radius=40)]},
         "keys": [{"frame": frames // 2, "y": -12, "tween": True}, {"frame": frames, "y": 0}]},
        {"text": text(label, 30, "#ffffff", w, 50), "y": h / 2 - 25}])


def build():
    # Sounds of the clips' timelines.
    lib.tone("fx_question", 0.3, 660)
    lib.tone("fx_touch", 0.08, 1200)
    lib.tone("fx_good", 0.8, 880)
    lib.tone("fx_bad", 0.6, 220)
    lib.tone("fx_end", 1.0, 330)
    lib.tone("fx_hurry", 0.15, 1000)

    # Digits: the fixed digit in a box, the drag image, the placed digit template, the tiles.
    lib.clip("mcNumFixed", 10, children=digit_frames(BOX, BOX, "#ffe08a", "#5a3d00"))
    lib.clip("mcMoveNum_sym", 10, children=digit_frames(BOX, BOX, "#ff9f43", "#ffffff", True))
    lib.clip("mcFixNum_sym", 10, children=digit_frames(BOX, BOX, "#74c0fc", "#0b3d91", True))
    for d in range(10):
        lib.clip("tile%d" % d, children=[
            {"shape": {"items": [rect(100, 100, "#4dabf7", kind="roundRect", radius=16,
                                      line={"thickness": 3, "color": "#1c7ed6"})]}},
            {"text": text(str(d), 62, "#ffffff", 100, 90), "y": 10}])
    # Box: 1 open, 2 fixed with its digit clip as first child.
    lib.clip("mcBox_sym", 2, children=[
        {"depth": 1, "frame": 1, "shape": {"items": [rect(BOX, BOX, "#ffffff", line={"thickness": 3, "color": "#868e96"})]}},
        {"depth": 1, "frame": 2, "name": "mc", "symbol": "mcNumFixed"}])
    lib.clip("mcBoxEff_sym", 15, {"ready": 1, "view": 2}, [
        {"frames": [2, 15], "shape": {"items": [rect(BOX + 20, BOX + 20, "#fcc419", -10 - BOX / 2, -10 - BOX / 2, 0.6,
                                                      kind="ellipse")]},
         "scale": 0.6, "keys": [{"frame": 15, "scale": 1.2, "alpha": 0, "tween": True}]}])
    # Puzzle pieces under the board: 1 covered, 2 revealed.
    colors = ["#ff6b6b", "#f06595", "#cc5de8", "#845ef7", "#5c7cfa", "#339af0", "#22b8cf", "#20c997", "#51cf66", "#fcc419"]
    for i in range(10):
        lib.clip("piece%d" % i, 2, children=[
            {"depth": 1, "frame": 1, "shape": {"items": [rect(172, 330, "#dee2e6", kind="roundRect", radius=8)]}},
            {"depth": 1, "frame": 2, "shape": {"items": [rect(172, 330, colors[i], kind="roundRect", radius=8)]}},
            {"depth": 2, "frame": 2, "text": text("조각 %d" % (i + 1), 30, "#ffffff", 172, 50), "y": 140}])
    lib.clip("mcQuestion_sym", 10, children=[
        {"depth": 1, "shape": {"items": [rect(1000, 170, "#fff3bf", kind="roundRect", radius=24,
                                              line={"thickness": 4, "color": "#f08c00"})]}}] + [
        {"depth": 2, "frame": q + 1, "text": text("%d번 문제  %s" % (q + 1, QUESTIONS[q]), 54, "#5c3c00", 1000, 80),
         "y": 45} for q in range(10)])
    lib.clip("mcPuzzleLine_94", children=[
        {"shape": {"items": [rect(PITCH * 3 + 8, BOX + 16, "#ff922b", -(PITCH * 3 + 8) / 2, -(BOX + 16) / 2,
                                  line={"thickness": 6, "color": "#ff922b"})]}}])
    lib.symbols["mcPuzzleLine_94"]["children"][0]["shape"]["items"][0]["alpha"] = 0
    # Character and dog: one frame a label, each holding its animation as first child.
    char_labels = [("ready", "#40c057", "기다려요"), ("narration", "#228be6", "말해요"), ("good", "#fab005", "잘했어!"),
                   ("bad", "#fa5252", "아쉬워"), ("hurry0", "#fd7e14", "서둘러"), ("hurry1", "#e03131", "빨리!")]
    for lbl, col, cap in char_labels:
        animation("char_" + lbl, 24, col, "캐릭터 " + cap)
    lib.clip("mcChar_sym", 6, {lbl: i + 1 for i, (lbl, _, _) in enumerate(char_labels)},
         [{"depth": 1, "frame": i + 1, "symbol": "char_" + lbl} for i, (lbl, _, _) in enumerate(char_labels)])
    dog_labels = [("ready", "#a9743a", "멍멍"), ("hurry0", "#e8590c", "멍! 서둘러"), ("hurry1", "#c92a2a", "멍멍! 빨리")]
    for lbl, col, cap in dog_labels:
        animation("dog_" + lbl, 20, col, cap, 200, 160)
    lib.clip("mc_dog_set_96", 3, {lbl: i + 1 for i, (lbl, _, _) in enumerate(dog_labels)},
         [{"depth": 1, "frame": i + 1, "symbol": "dog_" + lbl} for i, (lbl, _, _) in enumerate(dog_labels)])
    # Effect sounds and warning sound (silent clips that carry the sounds on their frames).
    lib.clip("effectSound_165", 206, {"ready": 1, "question": 2, "touch": 26, "good": 69, "bad": 134, "end": 168},
         sounds=[{"sound": "fx_question", "frame": 2}, {"sound": "fx_touch", "frame": 26},
                       {"sound": "fx_good", "frame": 69}, {"sound": "fx_bad", "frame": 134},
                       {"sound": "fx_end", "frame": 168}])
    lib.clip("timeSound_166", 125, {"ready": 1, "hurry": 16}, sounds=[{"sound": "fx_hurry", "frame": 16}])
    # Time bar: 3 frames (normal, first and second warning); the line masked by mcMask.
    lib.clip("barLineInner", 2, children=[
        {"depth": 1, "frame": 1, "shape": {"items": [rect(1000, 36, "#51cf66")]}},
        {"depth": 1, "frame": 2, "shape": {"items": [rect(1000, 36, "#ff922b")]}}])
    lib.clip("barLine", 30, {"ready": 1, "view": 2}, [{"name": "mc", "symbol": "barLineInner"}])
    lib.clip("barMask", children=[{"shape": {"items": [rect(1000, 36, "#000000")]}}])
    lib.clip("stopWatch", 30, children=[
        {"shape": {"items": [rect(60, 60, "#ffffff", -30, -30, kind="ellipse", line={"thickness": 4, "color": "#495057"})]}},
        {"shape": {"items": [rect(6, 26, "#e03131", -3, -26)]}, "keys": [{"frame": 30, "rotation": 348, "tween": True}]}])
    lib.clip("mc_timebar_144", 3, children=[
        {"depth": 1, "frame": 1, "shape": {"items": [rect(1010, 46, "#495057", -5, -5, kind="roundRect", radius=10)]}},
        {"depth": 1, "frame": 2, "shape": {"items": [rect(1010, 46, "#f08c00", -5, -5, kind="roundRect", radius=10)]}},
        {"depth": 1, "frame": 3, "shape": {"items": [rect(1010, 46, "#e03131", -5, -5, kind="roundRect", radius=10)]}},
        {"depth": 2, "name": "mcMask", "symbol": "barMask"},
        {"depth": 3, "name": "mcLine", "symbol": "barLine", "mask": 2},
        {"depth": 4, "name": "mcWatch", "symbol": "stopWatch", "x": -40, "y": 18}])
    # Popups and buttons.
    button("btnGameResume_sym", "계속하기", 260, 90, "#40c057")
    button("btnGameOut_sym", "나가기", 200, 80, "#868e96")
    button("btnGamePause_sym", "멈춤", 160, 80, "#fab005")
    button("btnGameRe_sym", "다시하기", 260, 90, "#228be6")
    button("btnOut_sym", "나가기", 160, 70, "#495057")
    lib.clip("popGamePause_sym", children=[
        {"shape": {"items": [rect(700, 420, "#ffffff", kind="roundRect", radius=30, line={"thickness": 5, "color": "#fab005"})]}},
        {"text": text("잠시 멈췄어요", 60, "#5c3c00", 700, 90), "y": 80},
        {"name": "btnGameResume", "symbol": "btnGameResume_sym", "x": 220, "y": 260}])
    lib.clip("overReached", 10, children=[{"depth": 1, "frame": q + 1, "text": text("%d번 문제까지 왔어요" % (q + 1), 40,
                                                                                 "#495057", 700, 60)} for q in range(10)])
    lib.clip("popGameOver_sym", children=[
        {"shape": {"items": [rect(700, 480, "#ffffff", kind="roundRect", radius=30, line={"thickness": 5, "color": "#e03131"})]}},
        {"text": text("시간이 다 됐어요", 60, "#c92a2a", 700, 90), "y": 60},
        {"name": "mc", "symbol": "overReached", "y": 190},
        {"name": "btnGameOut", "symbol": "btnGameOut_sym", "x": 100, "y": 320},
        {"name": "btnGameRe", "symbol": "btnGameRe_sym", "x": 340, "y": 315}])
    lib.clip("mg_sym", children=[
        {"shape": {"items": [rect(900, 120, "#ffffff", alpha=0.85, kind="roundRect", radius=30)]}},
        {"text": text("숫자를 끌어다 칸에 넣어 보세요", 48, "#1c7ed6", 900, 70), "y": 25}])
    lib.clip("mcDepth_sym")
    lib.clip("holder")

    game = []
    # Pieces under the board (5 x 2), then the boxes, effects, marker, placed digits, tiles.
    for i in range(10):
        game.append({"name": "mcPuzzleNum%d" % i, "symbol": "piece%d" % i,
                     "x": GRID_X - 20 + (i % 5) * 182, "y": GRID_Y - 20 + (i // 5) * 340})
    for b, (c, r) in sorted(CELLS.items()):
        game.append({"name": "mcBox%d" % b, "symbol": "mcBox_sym", "x": GRID_X + c * PITCH, "y": GRID_Y + r * PITCH})
    for e in range(3):
        game.append({"name": "mcBoxEff%d" % e, "symbol": "mcBoxEff_sym"})
    game.append({"name": "mcLine", "symbol": "mcPuzzleLine_94", "visible": False})
    game.append({"name": "mcFixNum", "symbol": "mcFixNum_sym", "x": 1500, "y": 900, "alpha": 0})
    game.append({"name": "mcDepth", "symbol": "mcDepth_sym"})
    for d in range(10):
        game.append({"name": "mcBottomNum%d" % d, "symbol": "tile%d" % d,
                     "x": 1500 + (d % 2) * 130, "y": 300 + (d // 2) * 125})
    game += [
        {"name": "mcQuestion", "symbol": "mcQuestion_sym", "x": 460, "y": -258},
        {"name": "mcChar", "symbol": "mcChar_sym", "x": 40, "y": 330},
        {"name": "mcDog", "symbol": "mc_dog_set_96", "x": 60, "y": 820},
        {"name": "mcEffectSound", "symbol": "effectSound_165"},
        {"name": "mcTimeSound", "symbol": "timeSound_166"},
        {"name": "mcTimeBar", "symbol": "mc_timebar_144", "x": 460, "y": 36},
        {"name": "btnGamePause", "symbol": "btnGamePause_sym", "x": 1560, "y": 26},
        {"name": "btnGameOut", "symbol": "btnGameOut_sym", "x": 1720, "y": 26},
        {"name": "_mg", "symbol": "mg_sym", "x": 510, "y": 130},
        {"name": "mcPopBgContainer", "symbol": "holder"},
        {"name": "popGamePause", "symbol": "popGamePause_sym", "x": 610, "y": 330},
        {"name": "popGameOver", "symbol": "popGameOver_sym", "x": 610, "y": 300},
        {"name": "mcMoveNum", "symbol": "mcMoveNum_sym", "visible": False}]
    lib.clip("mcScene_Game", children=game)

    # Intro (214 frames), ending (72), title (71) and end popup (200).
    lib.clip("mcSceneIntro_2", 214, {"ready": 1, "view": 2}, [
        {"shape": {"items": [rect(1920, 1080, "#e7f5ff")]}},
        {"text": text("숫자 십자말 퍼즐", 110, "#1864ab", 1920, 160), "y": 300,
         "keys": [{"frame": 2, "y": 200, "alpha": 0}, {"frame": 60, "y": 420, "alpha": 1, "tween": True}]},
        {"text": text("세 자리 수를 맞혀 그림 조각을 찾아요", 50, "#1c7ed6", 1920, 80), "y": 620}])
    lib.clip("mc_end_eff_202", 71, {"ready": 1, "view": 2}, [
        {"text": text("퍼즐 완성!", 120, "#e8590c", 1200, 170), "scale": 0.5, "x": 360, "y": 200,
         "keys": [{"frame": 2, "scale": 0.5, "x": 360}, {"frame": 40, "scale": 1, "x": 360, "tween": True}]}])
    lib.clip("mc_pop_end_206", 200, {"ready": 1, "view": 2}, [
        {"shape": {"items": [rect(800, 300, "#fff9db", kind="roundRect", radius=30, line={"thickness": 5, "color": "#f59f00"})]}},
        {"text": text("참 잘했어요!", 70, "#e67700", 800, 100), "y": 40}])
    button("btnEndingOut_sym", "나가기", 240, 90, "#868e96")
    button("btnReGame_sym", "다시하기", 240, 90, "#228be6")
    lib.clip("mc_replay", 72, {"ready": 1, "view": 2}, [
        {"shape": {"items": [rect(1920, 1080, "#fff4e6")]}},
        {"name": "mcTitle", "symbol": "mc_end_eff_202"},
        {"name": "mcEndPop", "symbol": "mc_pop_end_206", "x": 560, "y": 560},
        {"name": "btnEndingOut", "symbol": "btnEndingOut_sym", "x": 1380, "y": 780},
        {"name": "btnReGame", "symbol": "btnReGame_sym", "x": 1640, "y": 780}])
    lib.clip("mcLoading_sym", 20, {"hide": 1, "view": 2}, [
        {"frames": [2, 20], "shape": {"items": [rect(500, 120, "#ffffff", 710, 480, 0.9, kind="roundRect", radius=30)]}},
        {"frames": [2, 20], "text": text("불러오는 중…", 50, "#495057", 500, 80), "x": 710, "y": 500}])
    lib.clip("MATH2_06", children=[
        {"name": "mcBgContainer", "symbol": "holder"},
        {"name": "mcSceneEnding", "symbol": "mc_replay"},
        {"name": "mcSceneGame", "symbol": "mcScene_Game"},
        {"name": "mcSceneIntro", "symbol": "mcSceneIntro_2"},
        {"name": "mcLoading", "symbol": "mcLoading_sym"},
        {"name": "btnOut", "symbol": "btnOut_sym", "x": 1740, "y": 990}])


def listing():
    pics = [{"name": "%s/MATH2_06_BG0.PNG" % PACKAGED, "width": 1920, "height": 1080, "color": "#d0ebff",
             "shape": "rect", "label": "", "labelColor": "#1864ab"},
            {"name": "%s/MATH2_06_BG1.PNG" % PACKAGED, "width": 1920, "height": 1080, "color": "#000000",
             "alpha": 0.55, "shape": "rect", "label": "", "labelColor": "#ffffff"}]
    snd = [{"name": "%s/BGM_FROLIX.MP3" % PACKAGED, "kind": "tone", "duration": 4, "frequency": 262},
           {"name": "%s/MATH2_06_NARR0.MP3" % PACKAGED, "kind": "narration", "voice": "ko",
            "text": "숫자 십자말 퍼즐이야. 문제를 읽고 숫자를 끌어서 칸에 넣어 봐."},
           {"name": "%s/MATH2_06_NARR1.MP3" % PACKAGED, "kind": "narration", "voice": "ko",
            "text": "앗, 틀렸어. 다시 생각해 볼까?"},
           {"name": "%s/MATH2_06_NARR2.MP3" % PACKAGED, "kind": "narration", "voice": "ko",
            "text": "퍼즐을 모두 맞혔어. 정말 잘했어!"}]
    return {"bitmaps": pics, "sounds": snd + lib.sounds}


def main():
    build()
    lib.save("MATH2_06", os.path.join(MODULES, "STUDY", "MATH2", "MATH2_06.mod"), "MATH2_06")
    write(os.path.join(ROOT, "assets", "listings", "crossword.json"), listing())


if __name__ == "__main__":
    main()
