// Anonymisation of a text: the controller analyses the text in anonymisation
// mode, where the language analysers record in each sentence what identifies
// someone and what to put in its place, and the text no analyser could read
// is masked; then it writes the text again with those replacements, one text
// always getting the same replacement.
//
// The anonymisation settings are applied to the user's linguistic settings
// for the analysis only: the user's own come back when the call ends, however
// it ends.

#include <boost/property_tree/ptree.hpp>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/Anonymiseur.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/Anonymisation.h"

namespace {

using nbk::ChaineN;

// The user's linguistic settings, saved when the scope opens and put back when
// it closes when anything changed them meanwhile.
class StReglagesUtilisateur {
public:
    explicit StReglagesUtilisateur(ReglagesLing &reglages) : reglages(reglages) { reglages.Serialise(sauves, false); }
    StReglagesUtilisateur(StReglagesUtilisateur const &) = delete;
    StReglagesUtilisateur &operator=(StReglagesUtilisateur const &) = delete;
    ~StReglagesUtilisateur()
    {
        try {
            boost::property_tree::ptree actuels;
            reglages.Serialise(actuels, false);
            if (actuels != sauves)
                reglages.Deserialise(sauves);
        } catch (...) {
            // The catalogue wrote these values itself a moment ago; a failure
            // to read them back must not replace the exception under way.
        }
    }

private:
    ReglagesLing &reglages;
    boost::property_tree::ptree sauves;
};

} // namespace

void CtrlCorrImpl::AnonymiseTexte(ContextePerso &contexteAnonymisation, TexteAttribue const &source,
                                  TexteAttribue &resultat, std::vector<std::pair<int32_t, int32_t>> &remplacements,
                                  std::vector<std::pair<int32_t, int32_t>> &decalages)
{
    StReglagesUtilisateur const reglages(contexteAnonymisation.DonneReglagesLing());
    // Leaves the controller out of anonymisation and simple correction, and
    // empty, on every way out.
    struct StModeAnonymisation {
        CtrlCorrImpl &ctrl;
        ~StModeAnonymisation()
        {
            ctrl.options.anonymisation = false;
            ctrl.MetsCorrectionSimple(false);
        }
    } const mode{*this};

    options.anonymisation = true;
    MetsCorrectionSimple(true);
    contexteAnonymisation.DonneReglagesLing().MetsReglagesAnonymisation();
    try {
        Phrases phrases;
        PrendsTexteACorriger(TexteACorriger(source, false), phrases);
        AnalyseEtAttendsFin(0);
        ConstruisTexteAnonymise(resultat, remplacements, decalages);
    } catch (...) {
        Raz();
        throw;
    }
    Raz();
}

void CtrlCorrImpl::ConstruisTexteAnonymise(TexteAttribue &resultat,
                                           std::vector<std::pair<int32_t, int32_t>> &remplacements,
                                           std::vector<std::pair<int32_t, int32_t>> &decalages)
{
    TableRemplacements table;
    PhraseImpl const *derniereEcrite = nullptr;
    for (std::shared_ptr<PhraseImpl> const &p : d->phrases) {
        Anonymisation const *anonymisation = p->PreteAnonymisation();
        if (anonymisation == nullptr || !anonymisation->AEteAnonymise())
            continue;
        if (p->DonnePhrasePrec() != derniereEcrite)
            resultat.AjouteFin(ChaineN(u"\n\n"));
        derniereEcrite = p.get();

        TexteAttribue const &t = p->DonneTexteAffiche();
        int64_t const longueur = static_cast<int64_t>(t.Longueur());
        int32_t const nbJetons = p->NbJetons();
        // Entries come by first token, so a range starting before m overlaps
        // the last one replaced.
        int64_t m = 0;
        for (Anonymisation::Remplacement const &e : anonymisation->PreteRemplacements()) {
            // The analysers' records are outside data: token numbers are
            // checked before they name any position.
            if (e.debut < 0 || e.second <= e.debut || e.second > nbJetons)
                continue;
            int64_t const debut = p->DebutJetonDansTexteAffiche(e.debut);
            int64_t const fin = p->FinJetonDansTexteAffiche(e.second - 1, false);
            if (debut < m || debut >= fin || fin > longueur)
                continue;
            resultat.AjouteSousChaine(t, uint64_t(m), uint64_t(debut - m));
            int32_t const position = static_cast<int32_t>(resultat.Longueur());
            ChaineN const remplacement = table.RemplacementCoherent(
                e.substitut, t.Chaine().SousChaine(std::size_t(debut), std::size_t(fin - debut)), e.valeur);
            int32_t const lg = static_cast<int32_t>(remplacement.Longueur());
            remplacements.emplace_back(position, position + lg);
            decalages.emplace_back(position, lg - static_cast<int32_t>(fin - debut));
            resultat.AjouteFin(TexteAttribue(remplacement, t.AttributsAPosition(uint64_t(debut), nullptr, nullptr)));
            m = fin;
        }
        resultat.AjouteSousChaine(t, uint64_t(m));
        for (int32_t i = 0; i < p->CalculeRCFinaux(); ++i)
            resultat.AjouteFin(u'\n');
    }
}

void CtrlCorrImpl::MasqueSegmentNonAnalyse(Segment &segment)
{
    PhraseImpl *phrase = segment.DonnePhrase();
    Anonymisation *anonymisation = phrase != nullptr ? phrase->PreteAnonymisation() : nullptr;
    if (anonymisation == nullptr)
        return;
    std::optional<TexteAttribue> const affiche = static_cast<PhraseImpl const *>(phrase)->DonneTexteAffiche();
    if (!affiche)
        return;
    ChaineN const &t = affiche->Chaine();
    int32_t const nbJetons = phrase->NbJetons();
    for (auto const &intervalle : segment.DonneIntervallesInclus()) {
        int32_t const premier = boost::icl::first(intervalle);
        int32_t const fin = boost::icl::last_next(intervalle);
        if (premier < 0 || fin <= premier || fin > nbJetons)
            continue;
        int64_t const debut = phrase->DebutJetonDansTexteAffiche(premier);
        int64_t const finTexte = phrase->FinJetonDansTexteAffiche(fin - 1, false);
        if (debut >= finTexte || finTexte > static_cast<int64_t>(t.Longueur()))
            continue;
        ChaineN const masque =
            MasqueTexte(t.SousChaine(std::size_t(debut), std::size_t(finTexte - debut)), kMasqueTexteEtranger);
        // An entry already recorded under this key wins.
        anonymisation->AjouteRemplacement(
            Anonymisation::Remplacement{premier, fin, masque, TableRemplacements::kGenreTexteMasque});
    }
    // The sentence's text is accounted for even when no analyser read any of it.
    anonymisation->MetsAEteAnonymise(true);
}
