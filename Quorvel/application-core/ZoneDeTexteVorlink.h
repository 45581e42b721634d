#pragma once

// One text zone of a connected application's document (the body of a document,
// the subject or the body of a mail, a text field). The zone keeps its own copy
// of the text with attributes and the host's selection when it was made; its
// requests go to the host through the agent that made it, which outlives it.

#include <memory>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "libcorekit/strings/UniChaine.h"

class AgentTexteurVorlink;

class ZoneDeTexteVorlink : public InterfaceQuorvelZoneDeTexte {
public:
    ZoneDeTexteVorlink(AgentTexteurVorlink *agent, TexteZone texte, int32_t debutSelection, int32_t finSelection,
                       UniChaine identifiant);
    ~ZoneDeTexteVorlink() override;

    int32_t DonneDebutSelection() const override { return debutSelection; }
    int32_t DonneFinSelection() const override { return finSelection; }
    UniChaine DonneIdentifiant() const override { return identifiant; }
    TexteZone DonneTexteAvecAttributs() const override { return texte; }
    uint32_t DonneLongueur() const override { return static_cast<uint32_t>(texte.Longueur()); }
    bool RemplaceDansCopie(int debut, int fin, UniChaine const &nouveau) override;
    bool TexteCorrespond(int, int, nbk::ChaineN const &) override { return false; }
    bool TexteEstEgal(int, int, nbk::ChaineN const &) override { return true; }
    // Asks the host to replace [debut, fin) of its zone, given the context text
    // the host must still hold over [debutContexte, finContexte). True when the
    // host applied it, or when the user answered Yes to the host's question.
    // A refusal with a message raises ExceptionTraiteDetection (or a general
    // exception for a message with a plural form); an unreadable answer raises
    // nothing and gives false (logged).
    bool AppliqueCorrection(int debut, int fin, int longueurCorrection, UniChaine const &texteContexte,
                            int debutContexte, int finContexte, bool plusieurs) override;
    void SelectionneIntervalle(int debut, int fin) override;
    bool EstSujetCourriel() const override { return identifiant == UniChaine(u"sujet"); }
    // The correction with its new text, for connectors from "1.1" on; older
    // ones get the plain edit request.
    bool CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte, UniChaine const &texteContexte,
                             int debutContexte, int finContexte, bool plusieurs) override;

private:
    bool EnvoieCorrection(int debut, int fin, int longueurCorrection, UniChaine const *nouveauTexte,
                          UniChaine const &texteContexte, int debutContexte, int finContexte, bool plusieurs);

    AgentTexteurVorlink *agent;
    TexteZone texte;
    int32_t debutSelection;
    int32_t finSelection;
    UniChaine identifiant;
    UniChaine identifiantEncode;
};
