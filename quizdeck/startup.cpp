// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "application.h"
#include "form.h"
#include "glyphs.h"
#include "jpegpicture.h"
#include "unit1.h"
#include "unit10.h"
#include "unit2.h"
#include "unit3.h"
#include "unit4.h"
#include "unit5.h"
#include "unit6.h"
#include "unit7.h"
#include "unit8.h"
#include "unit9.h"

#include <QPointer>
#include <QResource>

#include <thread>

#ifdef MATHLESSON_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

constexpr const char *backgroundResource = ":/quizdeck/background.jpg";

QImage decodeBackground(QString *error)
{
    return formkit::decodeJpeg(QResource(QString::fromLatin1(backgroundResource)).uncompressedData(), error);
}

// What the thread makes is read only after it has been joined.
struct WarmUp {
    std::thread thread;
    QImage picture;
    QString error;
    bool taken = false;

    ~WarmUp() { join(); }
    void join()
    {
        if (thread.joinable())
            thread.join();
    }
};

WarmUp &warmUp()
{
    static WarmUp instance;
    return instance;
}

// One question window at a time, each in an event loop turn of its own, so that a click that
// comes meanwhile waits for one window's preparation at most.
void prepareFrom(int form)
{
    QuestionWindow *const windows[] = {Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10};
    if (form - 2 >= int(std::size(windows)) || !windows[form - 2])
        return;
    QPointer<QuestionWindow> window = windows[form - 2];
    QMetaObject::invokeMethod(
        window,
        [window, form] {
            window->prepare();
            prepareFrom(form + 1);
        },
        Qt::QueuedConnection);
}

template <typename Form>
void create(std::vector<std::unique_ptr<QWidget>> &windows, Form *&global)
{
    auto form = std::make_unique<Form>();
    global = form.get();
    windows.push_back(std::move(form));
}

} // namespace

QuizWindows::QuizWindows()
{
    create(m_windows, Form1);
    create(m_windows, Form2);
    create(m_windows, Form3);
    create(m_windows, Form4);
    create(m_windows, Form5);
    create(m_windows, Form6);
    create(m_windows, Form7);
    create(m_windows, Form8);
    create(m_windows, Form9);
    create(m_windows, Form10);
    // The question windows are built at start, as the program's rules want, but what they will
    // show is laid out once the chooser is on the screen.
    formkit::afterNextFrame(Form1, [] { prepareFrom(2); });
}

QuizWindows::~QuizWindows()
{
    m_windows.clear();
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
    Form9 = nullptr;
    Form10 = nullptr;
}

void initQuizApplication()
{
    formkit::initApplication(formkit::questionMarkIcon());
}

void startQuizWarmUp()
{
    WarmUp &state = warmUp();
    if (state.thread.joinable() || state.taken)
        return;
    state.thread = std::thread([&state] {
#ifdef MATHLESSON_FONTCONFIG
        // Reading fontconfig's configuration and caches is the larger part of the first text's
        // cost; Qt's font database finds it done.
        FcInit();
#endif
        state.picture = decodeBackground(&state.error);
    });
}

QImage takeBackgroundPicture(QString *error)
{
    WarmUp &state = warmUp();
    state.join();
    if (state.taken || (state.picture.isNull() && state.error.isEmpty()))
        return decodeBackground(error);
    state.taken = true;
    if (error)
        *error = state.error;
    return std::exchange(state.picture, QImage());
}
