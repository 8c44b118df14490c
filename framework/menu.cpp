// The title menu between rounds (logo, score lists, sound, play and credits buttons) and the credits box. Everything
// slides in from menuSlide = -32 to 0, one unit per update.
#include "framework/control_numbers.h"
#include "framework/globals.h"
#include "framework/icon_sheet.h"
#include "framework/modes.h"
#include "framework/my_app.h"
#include "framework/sound_mode.h"
#include "shell/main_loop.h"

namespace {
constexpr float kPanelWidth = 140;
constexpr float kLogoHalfHeight = 64;
constexpr float kHintInset = 6;

struct Place {
    float x, y;
};

// Left edge of the score panel, which slides in from the right.
float PanelLeft(const MyApp& app) { return jscrw - kPanelWidth - 4.0f * static_cast<float>(app.menuSlide); }

// How many scores fit in half the visible height, at the current text size.
int ListLines(const MyApp& app) {
    int lineHeight = static_cast<int>(static_cast<float>(app.imageMetrics[app.currentFont * 3 + 1]) * app.drawSizeY);
    int rows = static_cast<int>(0.5f * jscrh - 90.0f);
    // No font metrics yet would divide by zero; show the full list instead.
    int n = lineHeight > 0 ? rows / lineHeight : 10;
    if (n < 1) n = 1;
    if (n > 10) n = 10;
    return n;
}

String ScoreList(MyApp& app, const String& title, const String& singleTitle, int first, int lines) {
    String text = lines == 1 ? singleTitle : title + IntToString(lines);
    for (int i = 0; i < lines; ++i) {
        text += u"\\n";
        text += app.rstr(app.scoreTables[first + i], 11, u" ");
    }
    return text;
}

void Logo(MyApp& app) {
    app.ResetDraw();
    app.SetSize(1);
    app.DrawImg(98, 0.4f * jscrw, 0.7f * jscrh - 12.0f * static_cast<float>(app.menuSlide), 0);
}

void ScorePanel(MyApp& app) {
    app.SetCol(0, 0, 0, 0.4f);
    app.Rect(PanelLeft(app), 0, kPanelWidth, jscrh);
}

Place SoundButtonPlace(const MyApp& app) {
    float slide = 4.0f * static_cast<float>(app.menuSlide) + 32.0f;
    if (app.landscape == 1) return {slide, static_cast<float>(static_cast<int>(jscrh * 0.5f))};
    return {static_cast<float>(static_cast<int>(jscrw * 0.5f)), slide};
}

void SoundButton(MyApp& app, Place at) {
    app.ResetDraw();
    app.SetSize(2);
    app.SetCol(50, 250, 50, 1);
    int& soundMode = app.settings[5];
    if (app.Button(icons::kSheet, at.x, at.y, soundMode != 0 ? icons::kSound : icons::kMuted) == 0 ||
        app.clickLatch != 0)
        return;
    soundMode = NextSoundMode(soundMode, HasMusic == 1);
    app.clickLatch = 1;
    app.PlaySFX(98, 1, 0.5f, 0);
}

void SoundModeMark(MyApp& app, Place at) {
    int soundMode = app.settings[5];
    if (soundMode < 1 || soundMode > 3 || HasMusic != 1) return;
    app.SetSize(1.5f);
    app.SetCol(180, 255, 255, 1);
    app.DrawImg(icons::kSheet, at.x + 20, at.y, static_cast<float>(soundMode + icons::kModeMark));
}

void ScoreLists(MyApp& app) {
    static const String kTop = u"Top ", kHighscore = u"Highscore", kLast = u"Last ", kLastOne = u"Last";
    int best = (app.scoreBoard - 1) * 10;
    int recent = (app.scoreBoard + 2) * 10;
    float x = PanelLeft(app) + 20;

    app.SetCol(255, 200, 100, 1);
    app.SetSize(1.5f);
    int lines = ListLines(app);
    if (app.creditsOpen != 1) app.Text(x, 60, ScoreList(app, kTop, kHighscore, best, lines), 0, 0);

    app.SetCol(200, 255, 100, 1);
    app.SetSize(1.5f);
    lines = ListLines(app);
    if (app.creditsOpen != 1) app.Text(x, 0.5f * jscrh + 20, ScoreList(app, kLast, kLastOne, recent, lines), 0, 0);
}

void StartRound(MyApp& app) {
    app.mode = kEnterRound;
    app.clickLatch = 1;
    app.keyLatch = 1;
    app.scoreBoard = 2;
    app.musicPlayer->Nuv_Stop(1);
}

void OpenCredits(MyApp& app) {
    app.PlaySFX(99, 1, 1, 0);
    app.creditsOpen = 1;
}

void PlayButton(MyApp& app) {
    app.ResetDraw();
    app.SetSize(1.5f);
    app.Alpha(1);
    // Tinted for the first 400 ms of every second: the button blinks.
    if (app::Millisecs() % 1000 <= 399) {
        app.SetCol(180, 255, 180);
    } else {
        app.SetCol(255, 255, 255);
    }
    float y = 0.3f * jscrh + 12.0f * static_cast<float>(app.menuSlide);
    if (app.Button(95, 0.7f * jscrw, y, 1) == 0 || app.clickLatch != 0 || app.creditsOpen != 0) return;
    StartRound(app);
}

void Emblem(MyApp& app) {
    float slide = 12.0f * static_cast<float>(app.menuSlide);
    app.Alpha(0.75f);
    if (app.landscape == 1) {
        app.DrawImg(95, 0.4f * jscrw, 0.7f * jscrh - slide, 15);
    } else {
        app.DrawImg(95, 0.3f * jscrw, 0.65f * jscrh - slide, 15);
    }
    app.ResetDraw();
}

void CreditsButton(MyApp& app) {
    app.ResetDraw();
    app.SetSize(0.5f);
    float y = jscrh - 40.0f - 4.0f * static_cast<float>(app.menuSlide);
    if (app.Button(93, jscrw - 70, y, 0) == 0 || app.clickLatch != 0 || app.creditsOpen != 0) return;
    app.clickLatch = 1;
    OpenCredits(app);
}

// Everything the mouse reaches, without it: the fire controls (Enter, Space, pad A) play, C or pad X opens the
// credits.
void MenuKeys(MyApp& app) {
    if (app.keyLatch != 0 || app.creditsOpen != 0) return;
    if (app.PlayKey(control::kAction1)) {
        StartRound(app);
    } else if (app.PlayKey(control::kAction3)) {
        app.keyLatch = 1;
        OpenCredits(app);
    }
}
}  // namespace

int MyApp::LoadMenu() {
    // A round can end with its pause panel open (the pause key still works during the game-over overlay, and a
    // plane already going down keeps sliding while paused). The menu has no panel to resume from, and a pause
    // left set would hold the title tune silent and open the next round paused.
    paused = 0;
    pauseSlide = -1;
    pauseY = -64;
    // Fire still held from the round must be let go before it can start the next one.
    keyLatch = 1;
    musicPlayer->Nuv_StartTune(u"Tarnwick/Tune_18", Rand(1, 37171648), 80);
    RecordScore();
    return 0;
}

int MyApp::Menu() {
    if (menuSlide < 0) menuSlide = static_cast<int>(static_cast<float>(menuSlide) + 0.25f);
    scorePanelWidth = kPanelWidth;
    Logo(*this);
    ScorePanel(*this);
    Place sound = SoundButtonPlace(*this);
    SoundButton(*this, sound);
    SoundModeMark(*this, sound);
    ScoreLists(*this);
    PlayButton(*this);
    Emblem(*this);
    scoreBoard = 2;
    CreditsButton(*this);
    MenuKeys(*this);
    // Under the logo, left of the score panel; it fades in as the menu settles.
    if (creditsOpen == 0) {
        PlayHint(kHintInset, jscrw - kPanelWidth - kHintInset, 0.7f * jscrh + kLogoHalfHeight, jscrh - kHintInset,
                 static_cast<float>(32 + menuSlide) / 32.0f);
    }
    return 0;
}

int MyApp::CreditBox() {
    static const String kLines[6] = {u"A Game By",     u"Tovrin", u"www.tovrin-games.example",
                                     u"Created using", u"Marmo",  u"www.marmo-engine.example"};
    // The space left below each line.
    static const float kGaps[6] = {20, 20, 40, 20, 20, 40};

    ResetDraw();
    SetCol(255, 125, 0, 0.8f);
    Rect(0.1f * jscrw, 0.2f * jscrh, 0.8f * jscrw, 0.6f * jscrh);
    SetCol(100, 0, 0, 0.8f);
    Rect(0.12f * jscrw, 0.22f * jscrh, 0.76f * jscrw, 0.56f * jscrh);
    SetCol(255, 255, 255, 1);
    SetSize(1.5f);
    float d = 0;
    for (int i = 0; i < 6; ++i) {
        Text(0.5f * jscrw, 0.24f * jscrh + d, kLines[i], 1, 0);
        d += kGaps[i];
    }
    // A click anywhere closes the box; so do the fire control and pad B (back is the controls' business).
    if (pointerDown > 0 && clickLatch == 0) {
        clickLatch = 1;
        creditsOpen = 0;
        PlaySFX(99, 1, 1, 0);
    } else if (keyLatch == 0 && (PlayKey(control::kAction1) || PlayKey(control::kAction2))) {
        keyLatch = 1;
        creditsOpen = 0;
        PlaySFX(99, 1, 1, 0);
    }
    return 0;
}
