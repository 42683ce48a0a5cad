// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's start-up, in its one order, and the owner of every window it makes.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Creates every window the quiz will ever have, in start-up order, and owns them for the run.
class QuizWindowOwner
{
public:
    QuizWindowOwner();
    ~QuizWindowOwner();

    QuizWindowOwner(const QuizWindowOwner &) = delete;
    QuizWindowOwner &operator=(const QuizWindowOwner &) = delete;

private:
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

// Set-up of the application object, before the windows are created.
void initQuizApplication();

// The steps of the start-up, in order, as each ends.
enum class QuizStartStep {
    ApplicationMade,
    Translated,
    // Every window made, the quiz file's quiz on the board; the chooser not shown yet.
    WindowsMade,
};

// How the start-up runs: as the program does, unless a caller asks otherwise.
struct QuizStartUp {
    // For a tool that measures or draws the windows alone: no warm-up and Qt's texts as they are.
    static QuizStartUp windowsAlone();

    // The quiz to show instead of the built-in one, as the command line gave it.
    QString file;
    // The fonts, the bus and the picture made ready ahead on threads of their own (warmup.h).
    bool warmUp = true;
    // Qt's own texts (the edit menu, the boxes' buttons) in Russian.
    bool translate = true;
    // Told as each step ends: the benchmarks' timing points.
    std::function<void(QuizStartStep)> stepTaken;
    // Where set, runs once the windows are made instead of the chooser shown and the event loop;
    // what it returns is the exit status.
    std::function<int()> instead;
};

// Runs the quiz: the warm-up, the application object, Qt's translation, the application's
// set-up, every window, the quiz file's quiz, the chooser shown and the event loop. Returns the
// exit status. argc and argv as main() has them, for the application object.
int runQuiz(int &argc, char **argv, const QuizStartUp &startUp = {});
