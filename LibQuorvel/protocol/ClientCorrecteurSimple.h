#pragma once

// The light mirror of a document under correction in simplified-analysis mode,
// where each sentence's results come as AnalyseLocaleSimple events ready for
// display: the versions, the error flags, the e-mail check, the sentence cut with
// its local edits and the simple results of each sentence. Unlike the full mirror
// (ClientCorrecteurAsync), a later analysis replaces an earlier one, a cut never
// sets a sentence aside, and only corrections and replacements count versions.
//
// A plain value used on its owner's thread. The results of a sentence must come
// sorted by start (corrections and detections); the client searches them that way.
// Events about unknown sentences or detections are ignored; positions are held in
// the 32-bit range.

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/protocol/Valeur.h"
#include "LibQuorvel/protocol/Valeurs.h"

namespace correcteur::async {

// One sentence of the simple cut; ouverte: no closing boundary yet.
struct LIBQUORVEL_EXPORT PhraseDecoupeeSimple {
    Uuid idPhrase{};
    Coord1D debut;
    Coord1D fin;
    bool ouverte = false;

    bool operator==(PhraseDecoupeeSimple const &) const = default;
};

class LIBQUORVEL_EXPORT ClientCorrecteurSimple {
public:
    using IntervalleCar = correcteur::analyse::Intervalle<char>;
    using Decalages = std::multimap<int32_t, std::pair<Coord1D, int32_t>>;
    using Ordre = std::vector<PhraseDecoupeeSimple>;

    QUORVEL_VALEUR(ClientCorrecteurSimple);

    // A variant without a value throws std::bad_variant_access.
    void Applique(Action action);
    void Consomme(Evenement evenement);

    int32_t DonneVersionDocument() const { return versionDocument; }
    int32_t DonneVersionServeur() const { return versionServeur; }
    bool EstAnalyseEnCours() const { return versionAnalysee < versionDocument; }
    bool AucuneErreur() const { return !erreur; }
    bool UneErreur() const { return erreur && !erreurPrecedente; }
    correcteur::analyse::Vigimel DonneVigimel() const { return vigimel; }
    std::map<Uuid, correcteur::analyse::simple::Resultats> const &DonneAnalyses() const { return analyses; }
    Decalages const &DonneDecalages() const { return decalages; }
    std::map<Uuid, PhraseDecoupeeSimple> const &DonneDecoupageSelonIdentificateur() const
    {
        return decoupageSelonIdentificateur;
    }
    Ordre const &DonneDecoupageSelonOrdre() const { return decoupageSelonOrdre; }
    std::set<Uuid> const &DonneTamponPhrasesEnRedecoupage() const { return tamponPhrasesEnRedecoupage; }

    // The stretch an edit of the absolute interval invalidates: from the start of
    // the first sentence it touches to the end of the last; (0, 0) when it touches
    // none.
    IntervalleCar DonneIntervalleInvalidation(IntervalleCar const &intervalle) const;
    // The sentences an edit of the absolute interval invalidates, in order; an open
    // sentence just before the interval counts.
    std::vector<Uuid> DonnePhrasesInvalidees(IntervalleCar const &intervalle) const;

    bool operator==(ClientCorrecteurSimple const &) const;

private:
    void Decale(int32_t d, int32_t delta);
    void Remplace(Diff const &diff);
    void Corrige(actions::AppliquerCorrection const &action);
    void CompleteInfobulle(evenements::InfobulleComplete const &infobulle);
    void Place(evenements::NouveauDecoupage const &decoupage);

    int32_t versionDocument = 1;
    int32_t versionServeur = 0;
    int32_t versionAnalysee = 0;
    bool erreur = false;
    bool erreurPrecedente = false;
    Decalages decalages;
    Ordre decoupageSelonOrdre;
    std::set<Uuid> tamponPhrasesEnRedecoupage;
    std::map<Uuid, PhraseDecoupeeSimple> decoupageSelonIdentificateur;
    std::map<Uuid, correcteur::analyse::simple::Resultats> analyses;
    correcteur::analyse::Vigimel vigimel;
};

} // namespace correcteur::async
