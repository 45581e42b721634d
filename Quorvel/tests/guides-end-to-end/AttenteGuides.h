#pragma once

// What the end-to-end tests of the guides window read as the user does: the
// window the application made, the text of its article view, the wait for an
// article on screen.

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"

namespace essais_guides {

using essais_correction::AttendsQue;

inline QVariant EvalueDans(DAfficheurHtmlAbstrait *vue, QString const &script)
{
    QVariant resultat;
    bool fini = false;
    vue->EvalueJavaScript(script, [&](QVariant const &v) {
        resultat = v;
        fini = true;
    });
    AttendsQue([&] { return fini; }, 20000);
    return resultat;
}

inline FenGuides *Guides()
{
    Appli *appli = Appli::Instance();
    return appli ? dynamic_cast<FenGuides *>(appli->DonneFenModule(QorvDefs::kModuleGuides, false)) : nullptr;
}

// The text the user reads in the article view.
inline QString TexteArticle(FenGuides *f)
{
    return EvalueDans(f->DonneAfficheur(), QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

// The guides window once it is visible with a page whose text holds the title.
inline FenGuides *AttendsArticle(QString const &titre)
{
    FenGuides *f = nullptr;
    bool const ok = AttendsQue(
        [&] {
            f = Guides();
            return f != nullptr && f->isVisible() && f->windowTitle().startsWith(titre + QStringLiteral(" – ")) &&
                   TexteArticle(f).contains(titre);
        },
        30000);
    if (!ok) {
        QString const etat = f ? QStringLiteral("window \"%1\", visible %2, page \"%3\"")
                                     .arg(f->windowTitle())
                                     .arg(f->isVisible())
                                     .arg(TexteArticle(f).left(200))
                               : QStringLiteral("no window");
        ADD_FAILURE() << "waiting for " << titre.toStdString() << ": " << etat.toStdString();
    }
    return ok ? f : nullptr;
}

} // namespace essais_guides
