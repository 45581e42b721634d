#pragma once

// The HTML viewers of one work, to which a display option is broadcast as one
// call of the page script, evaluated in every viewer in list order (the main
// viewer first), without awaiting an answer. The viewers are not owned: the
// work appends them as it builds them and keeps them as long as the list.
// GUI thread only.

#include <vector>

#include <QString>

#include "libcorekit/strings/UniChaine.h"

class DAfficheurHtmlAbstrait;

class ListeAfficheursHtml {
public:
    void AjouteAfficheur(DAfficheurHtmlAbstrait *afficheur);
    std::vector<DAfficheurHtmlAbstrait *> const &DonneAfficheurs() const { return afficheurs; }

    void MasqueTranscriptionsPhonetiquesConj(bool masquer);
    void MasqueTranscriptionsPhonetiques(bool masquer);
    // The accent code: "FR" or "QC" for French, "UK" or "NA" for English.
    void MetsAccentPrononciation(UniChaine const &code);
    void AfficheDecoupageSyll(bool afficher);
    void AfficheExemplesSupplementaires(bool afficher);
    // True for the second phonetic alphabet.
    void ChoisisAlphabetPhonetique(bool deuxieme);
    void BasculeLocDef(bool valeur);
    void MasqueTraductions(bool masquer);
    void SurlignePreposition(bool surligner);

    // The names some callers know these broadcasts by.
    void MasquerTraductions(bool masquer) { MasqueTraductions(masquer); }
    void MasquerTranscriptionsPhonetiques(bool masquer) { MasqueTranscriptionsPhonetiques(masquer); }
    void AfficherDecoupageSyll(bool afficher) { AfficheDecoupageSyll(afficher); }
    void AfficherExemplesSupplementaires(bool afficher) { AfficheExemplesSupplementaires(afficher); }
    void ChoisirAlphabetPhonetique(bool deuxieme) { ChoisisAlphabetPhonetique(deuxieme); }

private:
    void Diffuse(QString const &script) const;
    void DiffuseBooleen(QString const &modele, bool valeur) const;

    std::vector<DAfficheurHtmlAbstrait *> afficheurs;
};

using ListeAfficheursOuvrage = ListeAfficheursHtml;
