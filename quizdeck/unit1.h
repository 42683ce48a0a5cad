// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The chooser window: nine topic panels over the background picture.
#pragma once

#include "backingstore.h"
#include "questionpictures.h"
#include "quiz.h"
#include "readywindow.h"
#include "topics.h"

#include <QWidget>

class Memo;
class QAction;
class QMenu;
class QuestionWindow;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace formkit {
class ImageBox;
}

class TForm1 : public QWidget, private quiz::TopicOperations
{
public:
    TForm1();

    const quiz::TTopics &topics() const { return Topics; }

    // Shows the quiz in the file, once the user agrees where questions have been opened; a
    // file with problems is reported and changes nothing. Whether the board now shows it.
    bool openQuizFile(const QString &path);
    // The same at start-up, before the window is first shown: problems are reported once it is.
    void startWithQuizFile(const QString &path);
    // The board afresh with the quiz: every question window closed, every topic unused. Panels
    // past the quiz's last topic show no title and cannot be used. file: where it was read.
    void showQuiz(const quiz::Quiz &quiz, const QString &file = QString(),
                  const quiz::QuizImages &images = {});
    Memo *titleMemo(int topic) const;

    // The file the board's quiz was read from; empty for the built-in quiz.
    const QString &quizFile() const { return m_quizFile; }
    // The file F5 reads again: the one last tried, whether it opened or not; none once the
    // built-in quiz is chosen.
    const QString &triedFile() const { return m_triedFile; }
    // Where the open dialog starts: the folder of the file last opened or tried, else the
    // installed examples' folder; empty where neither is.
    QString openFolder() const;

    // The chooser's menu, also reached by their shortcuts without it.
    QAction *openQuizAction, *reopenQuizAction, *builtInQuizAction, *saveExampleAction;

    formkit::ImageBox *Image1;
    QFrame *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6, *Panel7, *Panel8, *Panel9;
    Memo *Memo1, *Memo2, *Memo3, *Memo4, *Memo5, *Memo6, *Memo7, *Memo8, *Memo9;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5,
        *RadioButton6, *RadioButton7, *RadioButton8, *RadioButton9, *RadioButton10, *RadioButton11,
        *RadioButton12, *RadioButton13, *RadioButton14, *RadioButton15, *RadioButton16,
        *RadioButton17, *RadioButton18;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button9,
        *Button10;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button9Click();
    void Button10Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Controls;
    static const Controls &controls(int topic);
    static int topicOf(void (TForm1::*handler)());

    void buildTopic(const quiz::TTopic &topic, const Controls &members);
    void nameTopic(int topic, const QString &name);
    void buildActions();
    void showMenu(const QPoint &globalPosition, bool byKey);
    bool mayStartAnother();
    void tried(const QString &path);
    void reportProblems(const QString &path, const QStringList &problems);
    void chooseQuizFile();
    void reopenQuizFile();
    void showBuiltInQuiz();
    void saveExample();
    void open(int topic);
    void showState(int topic);

    void ShowMessageBox(const QString &text, const QString &caption) override;
    void ShowQuestionWindow(const quiz::QuestionWindowContent &window) override;
    void ShowQuestion(const quiz::QuestionWindowContent &window, int k) override;

    quiz::TTopics Topics;
    QString m_quizFile;
    QString m_triedFile;
    QString m_triedFolder;
    // Whether a question of the board's quiz has been shown: starting another then asks first.
    bool m_questionShown = false;
    QMenu *m_menu = nullptr;
    ReadyWindow m_ready;
    formkit::PagesAhead m_pagesAhead;
};

inline TForm1 *Form1 = nullptr;
