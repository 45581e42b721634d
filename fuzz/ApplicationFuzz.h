#pragma once

// The GUI application that harnesses measuring or drawing text need: one,
// offscreen, for the whole run, closed before the leak check at exit, as a
// program closes it (the font system gives its memory back with it).

#include <cstdlib>

#include <QGuiApplication>

namespace fuzz {

// nom: the program's name, kept for the run (a literal).
inline void ApplicationGui(char const *nom)
{
    static QGuiApplication *const application = [nom] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char *argv[] = {const_cast<char *>(nom), nullptr};
        static QGuiApplication *a = new QGuiApplication(argc, argv);
        std::atexit([] {
            delete a;
            a = nullptr;
        });
        return a;
    }();
    (void)application;
}

} // namespace fuzz
