/*
 * Turns the display steps of the rephrasing lists into Qt signals, and keeps the loading text and
 * its flag as plain state to be read back.
 */
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"

InterfaceReformulationQt::InterfaceReformulationQt(QObject *parent, CtrlCorrecteur *c) : QObject(parent), ctrl(c)
{
    setObjectName(QStringLiteral("InterfaceReformulationQt"));
}

InterfaceReformulationQt::~InterfaceReformulationQt() = default;

void InterfaceReformulationQt::ReafficheStatsRaccourcir(bool estAffichay, UniChaine chaineStats)
{
    emit SignalReafficheStatsRaccourcir(estAffichay, chaineStats);
}

void InterfaceReformulationQt::DemandeRafraichissement()
{
    if (DonneListeCourante() != nullptr)
        emit SignalDemandeRafraichissement();
}

void InterfaceReformulationQt::MetsMessageChargement(UniChaine texte, bool enCours)
{
    // Only stored: no signal goes out from here.
    messageChargement = std::move(texte);
    chargementEnCours = enCours;
}

void InterfaceReformulationQt::ReconstruisDifferences(ElementReformulationPhraseOriginale *phrase)
{
    // The rows are rebuilt before the signal, because a directly connected slot runs inside the
    // emit.
    InterfaceReformulation::ReconstruisDifferences(phrase);
    emit SignalDemandeRafraichissement();
}
