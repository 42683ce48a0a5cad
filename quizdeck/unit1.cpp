// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unit1.h"

#include "console.h"
#include "filedialogs.h"
#include "form.h"
#include "nextframe.h"
#include "glyphs.h"
#include "imagebox.h"
#include "markup.h"
#include "memo.h"
#include "messagebox.h"
#include "questionwindows.h"
#include "quizfile.h"
#include "spoken.h"
#include "tabstops.h"
#include "warmup.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>

#include <algorithm>
#include <cstring>

using formkit::FontSpec;
using formkit::TColor;

namespace {

constexpr formkit::FormSpec chooserForm = {"Form1",           "Выберите задание",
                                           {74, 37},          {894, 654},
                                           TColor::clBtnFace, formkit::TitleBar::MenuAndMinimize};

// The picture sits 8 pixels above the client area and is clipped by the control, not scaled.
constexpr QRect imagePlace(0, -8, 993, 713);
constexpr const char *sharperBackgroundResource = ":/quizdeck/background@2x.jpg";

constexpr int panelLefts[] = {32, 312, 592};
constexpr int panelTops[] = {24, 232, 440};
constexpr QSize panelSize(270, 200);

struct ControlPlace {
    QRect place;
    FontSpec font;
    const char *text;
};

constexpr ControlPlace promptLabel = {
    {32, 104, 203, 21}, {"Book Antiqua", 16, true, TColor::clNavy}, "Выберите номер вопроса:"};
constexpr int firstPromptLeft = 40; // Panel1's label stands a little further in
constexpr ControlPlace radio1 = {
    {72, 128, 57, 17}, {"Times New Roman", 13, true, TColor::clWindowText}, "№1"};
constexpr ControlPlace radio2 = {
    {152, 128, 65, 17}, {"Times New Roman", 13, true, TColor::clWindowText}, "№2"};
constexpr ControlPlace openButton = {
    {72, 160, 121, 25}, {"Book Antiqua", 16, true, TColor::clWindowText}, "Нажми меня"};
constexpr TColor titleColor = TColor::clMaroon;

// Keyboard order inside each panel, after its title memo.
enum TabSlot { Radio1, Radio2, OpenButton };
constexpr TabSlot tabOrders[9][3] = {
    {Radio1, Radio2, OpenButton}, {Radio1, Radio2, OpenButton}, {Radio1, Radio2, OpenButton},
    {OpenButton, Radio2, Radio1}, {Radio1, Radio2, OpenButton}, {Radio1, Radio2, OpenButton},
    {OpenButton, Radio1, Radio2}, {OpenButton, Radio1, Radio2}, {OpenButton, Radio1, Radio2},
};

template <typename Control>
Control *place(QWidget *parent, const char *name, const ControlPlace &spec)
{
    auto *control = new Control(QString::fromUtf8(spec.text), parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(spec.place);
    formkit::applyFont(control, spec.font);
    return control;
}

const QList<formkit::FileFilter> &quizFilters()
{
    static const QList<formkit::FileFilter> filters = {
        {QStringLiteral("Викторины"), {QStringLiteral("*.quiz"), QStringLiteral("*.txt")}},
        {QStringLiteral("Все файлы"), {QStringLiteral("*")}},
    };
    return filters;
}

// Where the packages put the example quizzes, beside the program: the Windows packages in a
// folder next to it, the Linux install under share/ next to bin/.
QString examplesFolder()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    for (const QString &relative :
         {QStringLiteral("Примеры"), QStringLiteral("../share/quizdeck/examples")}) {
        if (programs.exists(relative))
            return QDir::cleanPath(programs.absoluteFilePath(relative));
    }
    return {};
}

QString mendAndRetryAdvice()
{
    return QStringLiteral(
        "Исправьте файл, сохраните его и нажмите F5 — программа прочитает его снова.");
}

// The first local file among what is dragged or dropped.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

// Every member that carries a topic, by its own name: which topic it carries is the topic
// table's to say (quiz::initialTopics), and only there.
template <typename Member>
struct Named {
    const char *name;
    Member TForm1::*member;
};

// clang-format off
#define NAMED(member) {#member, &TForm1::member}
constexpr Named<QFrame *> panels[] = {
    NAMED(Panel1), NAMED(Panel2), NAMED(Panel3), NAMED(Panel4), NAMED(Panel5), NAMED(Panel6),
    NAMED(Panel7), NAMED(Panel8), NAMED(Panel9)};
constexpr Named<Memo *> memos[] = {
    NAMED(Memo1), NAMED(Memo2), NAMED(Memo3), NAMED(Memo4), NAMED(Memo5), NAMED(Memo6),
    NAMED(Memo7), NAMED(Memo8), NAMED(Memo9)};
constexpr Named<QLabel *> labels[] = {
    NAMED(Label1), NAMED(Label2), NAMED(Label3), NAMED(Label4), NAMED(Label5), NAMED(Label6),
    NAMED(Label7), NAMED(Label8), NAMED(Label9)};
constexpr Named<QRadioButton *> radios[] = {
    NAMED(RadioButton1), NAMED(RadioButton2), NAMED(RadioButton3), NAMED(RadioButton4),
    NAMED(RadioButton5), NAMED(RadioButton6), NAMED(RadioButton7), NAMED(RadioButton8),
    NAMED(RadioButton9), NAMED(RadioButton10), NAMED(RadioButton11), NAMED(RadioButton12),
    NAMED(RadioButton13), NAMED(RadioButton14), NAMED(RadioButton15), NAMED(RadioButton16),
    NAMED(RadioButton17), NAMED(RadioButton18)};
constexpr Named<QPushButton *> buttons[] = {
    NAMED(Button1), NAMED(Button2), NAMED(Button3), NAMED(Button4), NAMED(Button5),
    NAMED(Button6), NAMED(Button7), NAMED(Button9), NAMED(Button10)};
constexpr Named<void()> handlers[] = {
    NAMED(Button1Click), NAMED(Button2Click), NAMED(Button3Click), NAMED(Button4Click),
    NAMED(Button5Click), NAMED(Button6Click), NAMED(Button7Click), NAMED(Button9Click),
    NAMED(Button10Click)};
// clang-format on
#undef NAMED

template <typename Member, std::size_t N>
Member TForm1::*byName(const Named<Member> (&members)[N], const char *name)
{
    for (const Named<Member> &named : members) {
        if (std::strcmp(named.name, name) == 0)
            return named.member;
    }
    qFatal("no member %s of TForm1", name);
}

} // namespace

struct TForm1::Controls {
    QFrame *TForm1::*panel;
    Memo *TForm1::*memo;
    QLabel *TForm1::*label;
    QRadioButton *TForm1::*radio1;
    QRadioButton *TForm1::*radio2;
    QPushButton *TForm1::*button;
    void (TForm1::*click)();
};

// Binds each row of the topic table to the members it names.
const TForm1::Controls &TForm1::controls(int topic)
{
    static const std::array<Controls, 9> bound = [] {
        std::array<Controls, 9> all{};
        for (const quiz::TTopic &t : quiz::initialTopics()) {
            all[t.number - 1] = {byName(panels, t.panel),         byName(memos, t.titleMemo),
                                 byName(labels, t.promptLabel),   byName(radios, t.radio1),
                                 byName(radios, t.radio2),        byName(buttons, t.openButton),
                                 byName(handlers, t.clickHandler)};
        }
        return all;
    }();
    return bound[topic - 1];
}

// The topic whose row names the click handler.
int TForm1::topicOf(void (TForm1::*handler)())
{
    for (int topic = 1; topic <= 9; ++topic) {
        if (controls(topic).click == handler)
            return topic;
    }
    qFatal("a click handler of no topic");
}

TForm1::TForm1()
    : Topics(quiz::initialTopics())
{
    formkit::setupForm(this, chooserForm);
    setWindowIcon(formkit::questionMarkIcon());

    Image1 = new formkit::ImageBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(imagePlace);
    QString error;
    const QImage picture = takeBackgroundPicture(&error);
    Image1->setPicture(
        picture, error, backgroundJpeg(),
        QResource(QString::fromLatin1(sharperBackgroundResource)).uncompressedData());
    // The platform keeps the chooser's pixels, and the panels over the picture are opaque: it is
    // painted again only with the whole window, as on another screen. Its decoded pixels, many at
    // a high scale (bench/README.md#memory), would otherwise be held for nothing.
    Image1->setKeepsPictures(false);

    QWidget *previous = nullptr;
    auto chain = [this, &previous](QWidget *next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (const quiz::TTopic &topic : Topics) {
        const Controls &members = controls(topic.number);
        buildTopic(topic, members);

        QWidget *const inPanel[] = {this->*members.radio1, this->*members.radio2,
                                    this->*members.button};
        chain(this->*members.memo);
        for (TabSlot slot : tabOrders[topic.number - 1])
            chain(inPanel[slot]);
    }
    Memo1->setFocus();
    buildActions();
    setAcceptDrops(true);
}

// Polished just before it is first shown, the chooser has its native window; its pixels'
// pages are taken on a thread of their own meanwhile, while its controls are laid out for the
// first frame, which would otherwise fault them in one at a time (bench/README.md#click-to-frame).
bool TForm1::event(QEvent *event)
{
    // Where the platform's inactive colours differ from the active ones (Windows), Qt repaints the
    // whole window, picture and all, whenever it becomes active or inactive; the chooser itself
    // shows nothing but the picture there, so only its controls are told, to repaint as they need.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        const QObjectList controls = children(); // as sent, they may add or remove children
        for (QObject *child : controls) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && widget->isVisible() && !widget->isWindow())
                QCoreApplication::sendEvent(widget, event);
        }
        return true;
    }
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::Polish)
        m_pagesAhead.start(this);
    return done;
}

void TForm1::buildTopic(const quiz::TTopic &topic, const Controls &members)
{
    const int index = topic.number - 1;
    auto *panel = new formkit::GroupFrame(this);
    panel->setObjectName(QString::fromLatin1(topic.panel));
    panel->setGeometry(QRect(QPoint(panelLefts[index % 3], panelTops[index / 3]), panelSize));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, formkit::toQColor(TColor::clHighlight));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    this->*members.panel = panel;

    const quiz::TitleContent &title = quiz::topicContent(topic.number).title;
    Memo *memo =
        new Memo(panel, topic.titleMemo, title.box,
                 {"Book Antiqua", title.fontHeight, true, titleColor}, true, quiz::memoText(title));
    memo->setShowsFocusRing(true);
    this->*members.memo = memo;
    memo->installEventFilter(this);
    memo->viewport()->installEventFilter(this);

    QLabel *label = place<QLabel>(panel, topic.promptLabel, promptLabel);
    if (topic.number == 1)
        label->move(firstPromptLeft, label->y());
    label->setFocusPolicy(Qt::NoFocus);
    this->*members.label = label;

    // Radio buttons sharing a parent exclude each other, so each panel is its own group.
    const struct {
        QRadioButton *TForm1::*member;
        const char *name;
        const ControlPlace &spec;
    } pair[] = {{members.radio1, topic.radio1, radio1}, {members.radio2, topic.radio2, radio2}};
    for (int k = 1; k <= 2; ++k) {
        QRadioButton *radio = place<QRadioButton>(panel, pair[k - 1].name, pair[k - 1].spec);
        connect(radio, &QRadioButton::toggled, this,
                [this, radio, number = topic.number, k](bool on) {
                    if (!on)
                        return;
                    quiz::Select(Topics, number, k);
                    // The next click is most likely on this topic's button.
                    m_ready.afterPick(
                        radio,
                        [this, number] {
                            return Topics[number - 1].openEnabled ? windowOfTopic(number) : nullptr;
                        },
                        k);
                });
        this->*pair[k - 1].member = radio;
    }
    formkit::keepExclusiveButtonsReachable({this->*members.radio1, this->*members.radio2});

    QPushButton *button = place<QPushButton>(panel, topic.openButton, openButton);
    button->setCursor(Qt::PointingHandCursor);
    // A focused button takes Enter, as on the platform's dialogs.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, members.click);
    this->*members.button = button;
    // Screen readers announce the topic by its title, without the spaces that centre it.
    nameTopic(topic.number, quiz::memoText(title).simplified());
}

Memo *TForm1::titleMemo(int topic) const
{
    return this->*controls(topic).memo;
}

void TForm1::nameTopic(int topic, const QString &name)
{
    const Controls &members = controls(topic);
    // A panel without a topic is named by its place alone.
    const QString of = name.isEmpty() ? QString() : QStringLiteral(", ") + name;
    (this->*members.panel)
        ->setAccessibleName(QStringLiteral("Тема %1").arg(topic)
                            + (name.isEmpty() ? QString() : QStringLiteral(": ") + name));
    (this->*members.memo)->setAccessibleName(name);
    (this->*members.radio1)->setAccessibleName(QStringLiteral("№1") + of);
    (this->*members.radio2)->setAccessibleName(QStringLiteral("№2") + of);
    (this->*members.button)->setAccessibleName(QStringLiteral("Нажми меня") + of);
}

void TForm1::buildActions()
{
    auto action = [this](const char *text, QKeySequence keys, void (TForm1::*slot)()) {
        auto *made = new QAction(QString::fromUtf8(text), this);
        made->setShortcut(keys);
        // From a question window too: F5 once the file has been mended beside it, say.
        made->setShortcutContext(Qt::ApplicationShortcut);
        connect(made, &QAction::triggered, this, slot);
        addAction(made);
        return made;
    };
    openQuizAction =
        action("Открыть викторину…", QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::chooseQuizFile);
    reopenQuizAction = action("Открыть заново", QKeySequence(Qt::Key_F5), &TForm1::reopenQuizFile);
    builtInQuizAction = action("Встроенная викторина", QKeySequence(), &TForm1::showBuiltInQuiz);
    saveExampleAction = action("Сохранить образец…", QKeySequence(), &TForm1::saveExample);
    reopenQuizAction->setEnabled(false);
}

void TForm1::open(int topic)
{
    quiz::OpenTopicQuestion(Topics, topic, *this);
    showState(topic);
}

void TForm1::showState(int topic)
{
    const quiz::TTopic &t = Topics[topic - 1];
    const Controls &members = controls(topic);
    (this->*members.radio1)->setEnabled(t.radio1Enabled);
    (this->*members.radio2)->setEnabled(t.radio2Enabled);
    (this->*members.button)->setEnabled(t.openEnabled);
    if (!t.openEnabled)
        m_ready.drop(windowOfTopic(topic));
}

void TForm1::Button1Click()
{
    open(topicOf(&TForm1::Button1Click));
}
void TForm1::Button2Click()
{
    open(topicOf(&TForm1::Button2Click));
}
void TForm1::Button3Click()
{
    open(topicOf(&TForm1::Button3Click));
}
void TForm1::Button4Click()
{
    open(topicOf(&TForm1::Button4Click));
}
void TForm1::Button5Click()
{
    open(topicOf(&TForm1::Button5Click));
}
void TForm1::Button6Click()
{
    open(topicOf(&TForm1::Button6Click));
}
void TForm1::Button7Click()
{
    open(topicOf(&TForm1::Button7Click));
}
void TForm1::Button9Click()
{
    open(topicOf(&TForm1::Button9Click));
}
void TForm1::Button10Click()
{
    open(topicOf(&TForm1::Button10Click));
}

void TForm1::showMenu(const QPoint &globalPosition, bool byKey)
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("QuizMenu"));
        m_menu->addAction(openQuizAction);
        m_menu->addAction(reopenQuizAction);
        m_menu->addSeparator();
        m_menu->addAction(builtInQuizAction);
        m_menu->addAction(saveExampleAction);
        m_menu->setAccessibleName(QStringLiteral("Меню викторины"));
        formkit::speakShortcuts(m_menu);
        // The focus never left the chooser while the menu was open, so Qt tells assistive tools
        // nothing as it closes, and a screen reader would not say where the user is back.
        connect(m_menu, &QMenu::aboutToHide, this, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QWidget *focused = QApplication::focusWidget();
                    if (focused && focused->window() == this
                        && !QApplication::activePopupWidget()) {
                        QAccessibleEvent back(focused, QAccessible::Focus);
                        QAccessible::updateAccessibility(&back);
                    }
                },
                Qt::QueuedConnection);
        });
    }
    m_menu->popup(globalPosition);
    // Opened from the keyboard, the menu starts on its first item, and a screen reader says
    // where it is at once rather than only after the first arrow.
    if (byKey) {
        const QList<QAction *> items = m_menu->actions();
        const auto first = std::find_if(items.begin(), items.end(), [](QAction *item) {
            return item->isEnabled() && !item->isSeparator();
        });
        if (first != items.end())
            m_menu->setActiveAction(*first);
    }
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    showMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
}

// A title's own menu would offer only copying; the chooser's is the one a host looks for there.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        QPoint at = menuEvent->globalPos();
        const bool byKey = menuEvent->reason() == QContextMenuEvent::Keyboard;
        if (byKey)
            if (auto *widget = qobject_cast<QWidget *>(watched))
                at = widget->mapToGlobal(widget->rect().center());
        showMenu(at, byKey);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag ends first: a box opened inside the drop would keep the drag's source waiting.
    QMetaObject::invokeMethod(
        this, [this, path] { openQuizFile(path); }, Qt::QueuedConnection);
}

// Asked once a question has been shown: its number would be free again. Only the windows still
// open are closed, so only then is that said.
bool TForm1::mayStartAnother()
{
    if (!m_questionShown)
        return true;
    bool windowOpen = false;
    for (int topic = 1; topic <= 9; ++topic)
        windowOpen = windowOpen || windowOfTopic(topic)->isVisible();
    return formkit::askYesNo(
        windowOpen ? QStringLiteral("Начать другую викторину? Открытые вопросы закроются.")
                   : QStringLiteral("Начать другую викторину?"),
        QStringLiteral("Викторина"));
}

void TForm1::tried(const QString &path)
{
    const QFileInfo file(path);
    m_triedFile = file.absoluteFilePath();
    m_triedFolder = file.absolutePath();
    reopenQuizAction->setEnabled(true);
}

QString TForm1::openFolder() const
{
    if (!m_triedFolder.isEmpty() && QDir(m_triedFolder).exists())
        return m_triedFolder;
    return examplesFolder();
}

void TForm1::reportProblems(const QString &path, const QStringList &problems)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString heading =
        QStringLiteral("Викторина из файла «%1» не открыта, на доске всё осталось как было.")
            .arg(shown);
    formkit::writeText(
        QStringLiteral("quizdeck: ") + shown + u':' + u'\n' + problems.join(u'\n') + u'\n', true);
    formkit::showProblems(heading, problems, QStringLiteral("Ошибка в файле викторины"),
                          mendAndRetryAdvice());
}

bool TForm1::openQuizFile(const QString &path)
{
    tried(path);
    quiz::QuizImages images;
    const quiz::QuizReading reading = readQuizWithPictures(path, &images);
    if (!reading.quiz) {
        reportProblems(path, reading.errors);
        return false;
    }
    if (!mayStartAnother())
        return false;
    showQuiz(*reading.quiz, QFileInfo(path).absoluteFilePath(), images);
    return true;
}

void TForm1::startWithQuizFile(const QString &path)
{
    tried(path);
    quiz::QuizImages images;
    const quiz::QuizReading reading = readQuizWithPictures(path, &images);
    if (reading.quiz) {
        showQuiz(*reading.quiz, QFileInfo(path).absoluteFilePath(), images);
        return;
    }
    // Over the chooser, once it is on the screen, as any other box of the program.
    formkit::afterNextFrame(this, [this, path, errors = reading.errors] {
        QMetaObject::invokeMethod(
            this, [this, path, errors] { reportProblems(path, errors); }, Qt::QueuedConnection);
    });
}

void TForm1::showQuiz(const quiz::Quiz &quiz, const QString &file, const quiz::QuizImages &images)
{
    m_ready.clear();
    Topics = quiz::initialTopics();
    // The built-in titles are centred by the spaces they are written with.
    const bool builtIn = quiz == quiz::builtInQuiz();
    for (quiz::TTopic &topic : Topics) {
        const Controls &members = controls(topic.number);
        const bool present = topic.number <= quiz.topics.size();
        const quiz::TopicText text = present ? quiz.topics[topic.number - 1] : quiz::TopicText();
        QuestionWindow *window = windowOfTopic(topic.number);
        window->hide();
        // A teacher's file has its lines; the built-in quiz is set as it always was.
        const bool fromFile = text.line > 0;
        window->setTexts(text.caption, text.questions, fromFile,
                         present && topic.number <= images.size()
                             ? images[topic.number - 1]
                             : std::array<quiz::QuestionImage, 2>{});
        window->setAnswers(text.answers);
        (this->*members.memo)->setCentresUnindentedRows(!builtIn);
        // An empty panel's title is a teacher's board's too: no caret in it either.
        (this->*members.memo)
            ->setContent(text.title, 0,
                         builtIn ? Memo::Typesetting::AsBuiltIn : Memo::Typesetting::Maths);
        QStringList names;
        for (const QString &row : text.title)
            names << quiz::plainText(row);
        nameTopic(topic.number, names.join(u' ').simplified());
        for (QRadioButton *radio : {this->*members.radio1, this->*members.radio2}) {
            // Unchecked one by one: an exclusive pair would keep one of them checked.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
        if (!present)
            topic.radio1Enabled = topic.radio2Enabled = topic.openEnabled = false;
        showState(topic.number);
    }
    m_quizFile = file;
    m_questionShown = false;
    if (file.isEmpty()) {
        m_triedFile.clear();
        reopenQuizAction->setEnabled(false);
    }
    // Once the chooser has painted the quiz's titles; before the first frame the start-up's
    // own preparation is still to come.
    if (isVisible())
        QMetaObject::invokeMethod(
            this, [] { prepareQuestionWindows(); }, Qt::QueuedConnection);
}

void TForm1::chooseQuizFile()
{
    const QString path = formkit::askFileToOpen(this, QStringLiteral("Открыть викторину"),
                                                quizFilters(), openFolder());
    if (!path.isEmpty())
        openQuizFile(path);
}

void TForm1::reopenQuizFile()
{
    if (!m_triedFile.isEmpty())
        openQuizFile(m_triedFile);
}

void TForm1::showBuiltInQuiz()
{
    if (mayStartAnother())
        showQuiz(quiz::builtInQuiz());
}

void TForm1::saveExample()
{
    const QString path =
        formkit::askFileToSave(this, QStringLiteral("Сохранить образец викторины"),
                               QStringLiteral("Образец викторины.quiz"), quizFilters());
    if (path.isEmpty())
        return;
    QString error;
    if (!quiz::writeQuizFile(path, quiz::builtInQuiz(), &error))
        formkit::ShowMessageBox(error, QStringLiteral("Сохранить образец"));
}

void TForm1::ShowMessageBox(const QString &text, const QString &caption)
{
    formkit::ShowMessageBox(text, caption);
}

void TForm1::ShowQuestionWindow(const quiz::QuestionWindowContent &window)
{
    m_questionShown = true;
    questionWindow(window.form)->showWindow();
}

void TForm1::ShowQuestion(const quiz::QuestionWindowContent &window, int k)
{
    questionWindow(window.form)->showQuestion(k);
}
