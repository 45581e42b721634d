#pragma once

// Runs a script in a viewer's page and waits for its answer, ten seconds at
// most. The answer lands in storage of its own, so that one arriving after the
// wait gave up writes nowhere it should not.

#include <memory>

#include <QString>
#include <QTest>
#include <QVariant>

#include "libnetkit/viewer/DAfficheurHtmlAbstrait.h"

namespace essais_ouvrages {

// The script's value as the viewer hands it over; invalid when none came.
inline QVariant EvalueValeur(DAfficheurHtmlAbstrait const *afficheur, QString const &script)
{
    struct Reponse {
        bool venue = false;
        QVariant valeur;
    };
    auto reponse = std::make_shared<Reponse>();
    afficheur->EvalueJavaScript(script, [reponse](QVariant const &v) {
        reponse->valeur = v;
        reponse->venue = true;
    });
    (void)QTest::qWaitFor([&] { return reponse->venue; }, 10000);
    return reponse->valeur;
}

// The same value as a text.
inline QString Evalue(DAfficheurHtmlAbstrait const *afficheur, QString const &script)
{
    return EvalueValeur(afficheur, script).toString();
}

} // namespace essais_ouvrages
