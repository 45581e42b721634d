#include "modules/common/analyse/AnalyseurLexique.h"

#include <algorithm>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/corrector/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/prisms/GestionnaireRechercheDico.h"
#include "libparlance/results/Liste.h"
#include "modules/common/analyse/ErrMotInconnu.h"
#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/analyse/ProposeurMots.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexique/Lexique.h"

namespace analyseur {

namespace {

// The look-up of the words of a text: every form equal to it whatever its case
// and accents (the checker decides on capitals), apostrophes and hyphens
// included, no multi-word expression.
rdico::GestionnaireRechercheDico::TableOptions const &OptionsVerification()
{
    static rdico::GestionnaireRechercheDico::TableOptions const options = [] {
        rdico::GestionnaireRechercheDico::TableOptions o;
        o.Insere(rdico::MalgrayCasse, 1);
        o.Insere(rdico::MalgrayAccent, 1);
        o.Insere(rdico::AccepteNonAlpha, 1);
        o.Insere(rdico::NePasInclureLocutions, 1);
        return o;
    }();
    return options;
}

CtrlCorr *ControleurDeLaPhrase(Segment const &segment)
{
    PhraseImpl const *phrase = segment.DonnePhrase();
    ControleurPhrase const *cp = phrase != nullptr ? phrase->DonneCtrlCorr() : nullptr;
    return cp != nullptr ? cp->DonneCtrl() : nullptr;
}

} // namespace

AnalyseurLexique::AnalyseurLexique(eLangue langue_, ContextePerso const &contexte_, lexique::Lexique const *lexique_)
    : langue(langue_), contexte(&contexte_), lexique(lexique_),
      verificateur(langue_, [this](std::u16string const &texte) { return Cherche(texte); })
{
}

AnalyseurLexique::~AnalyseurLexique() = default;

void AnalyseurLexique::MetsContextePerso(ContextePerso const &c)
{
    contexte = &c;
    Raz();
}

void AnalyseurLexique::Raz()
{
    verdicts.clear();
    propositions.clear();
}

std::vector<VerificateurMots::Forme> AnalyseurLexique::Cherche(std::u16string const &texte) const
{
    rdico::ListeInfoFormes trouvees;
    contexte->DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(std::u16string_view(texte)), OptionsVerification(),
                                                       trouvees, langue);
    return std::vector<VerificateurMots::Forme>(trouvees.begin(), trouvees.end());
}

InfoMotImpl *AnalyseurLexique::InfoMot(Tas *tas, VerificateurMots::Forme const &forme) const
{
    if (lexique == nullptr || !forme || !(forme->IdentDico() == modules::InfoMotLexique::IdentDico(langue)))
        return nullptr;
    std::vector<lexique::Lexique::Lecture> lectures;
    try {
        lexique->LecturesDeForme(forme->DonneNoMot(), forme->DonneChaine(), lectures);
    } catch (nbk::exceptions::Exception const &) {
        // A number the lexicon does not hold: the word stays known, without
        // its information.
        return nullptr;
    }
    if (lectures.empty())
        return nullptr;
    // The reading of the form's category when the search names one.
    auto lecture = std::find_if(lectures.begin(), lectures.end(), [&forme](lexique::Lexique::Lecture const &l) {
        return static_cast<unsigned int>(l.categorie) == forme->DonneNoCateg();
    });
    if (lecture == lectures.end())
        lecture = lectures.begin();
    return new (tas) modules::InfoMotLexique(langue, *lecture);
}

ResAnalyseImpl *AnalyseurLexique::Analyse(Segment &segment, CtrlCorrImpl &controleur)
{
    return Analyse(segment, static_cast<CtrlCorr *>(&controleur));
}

VerificateurMots::Verdict AnalyseurLexique::Verdict(MotSegment const &mot)
{
    // A word never ends with a joiner (they are cut off): the one that touched
    // it marks its key.
    std::u16string cle = mot.texte;
    if (mot.pointFinal)
        cle += u'.';
    else if (mot.apostropheFinale)
        cle += u'\'';
    auto const vu = verdicts.find(cle);
    if (vu != verdicts.end())
        return vu->second;
    VerificateurMots::Verdict v;
    // "etc.", "M.", "e.g.": an abbreviation owns the full stop that follows it.
    if (mot.pointFinal)
        v = verificateur.Verifie(mot.texte + u'.');
    // "jusqu' à": an elided word cut from its next one is a matter of spacing.
    if (!v.connu && mot.apostropheFinale && langue == eLangue::Francais && VerificateurMots::EstElision(mot.texte))
        v.connu = true;
    if (!v.connu)
        v = verificateur.Verifie(mot.texte);
    verdicts.emplace(std::move(cle), v);
    return v;
}

std::vector<std::u16string> AnalyseurLexique::Propositions(MotSegment const &mot,
                                                            VerificateurMots::Verdict const &verdict,
                                                            ProposeurMots const *proposeur)
{
    std::vector<std::u16string> propositions;
    if (proposeur == nullptr)
        return propositions;
    // Only the unknown piece is replaced: "l'hommme" gives "l'homme".
    std::size_t const debut = std::min(verdict.debutInconnu, mot.texte.size());
    std::size_t const lg = std::min(verdict.lgInconnu, mot.texte.size() - debut);
    std::u16string_view const texte(mot.texte);
    for (std::u16string const &p : proposeur->Propose(texte.substr(debut, lg))) {
        std::u16string complet(texte.substr(0, debut));
        complet += p;
        complet += texte.substr(debut + lg);
        if (std::find(propositions.begin(), propositions.end(), complet) == propositions.end())
            propositions.push_back(std::move(complet));
    }
    return propositions;
}

ResAnalyseLexique *AnalyseurLexique::Analyse(Segment &segment, CtrlCorr *controleur)
{
    if (controleur == nullptr)
        controleur = ControleurDeLaPhrase(segment);
    auto *resultat = new ResAnalyseLexique(&segment, controleur);
    PhraseImpl *phrase = segment.DonnePhrase();
    int32_t const debut = segment.JetonDebut();
    int32_t const fin = phrase != nullptr ? std::min(segment.JetonFin(), phrase->NbJetons()) : debut;
    if (fin <= debut)
        return resultat;

    resultat->InitTas();
    Tas *const tas = resultat->PreteTasTemp();
    auto *arbre = new (tas) GraPhrase(tas, debut, fin);

    // Without the language's main dictionary every word would look unknown:
    // the segment gets its tree and no spelling verdict.
    rdico::InterfaceRechercheDico *dico = contexte->DonneGestionnaireRechercheDico().DicoParentPourLangue(langue);
    if (dico == nullptr) {
        resultat->AjouteAnalyse(arbre);
        return resultat;
    }
    ProposeurMots const proposeur(*contexte, *dico, langue);
    std::size_t nbProposes = 0;

    for (MotSegment const &mot : DonneMotsSegment(segment)) {
        VerificateurMots::Verdict const verdict = Verdict(mot);
        if (verdict.connu) {
            // Numbers and words found in no main dictionary get no unit.
            if (InfoMotImpl *info = InfoMot(tas, verdict.forme)) {
                auto *unite = new (tas) AfficheErr();
                unite->fonction = Affiche::kSansFonction;
                unite->mots = info;
                arbre->MetsAffiche(mot.jetonDebut, mot.jetonFin - 1, unite);
            }
            continue;
        }
        auto connues = propositions.find(mot.texte);
        if (connues == propositions.end()) {
            bool const avecPropositions = nbProposes < kMotsAvecPropositionsMax;
            nbProposes += avecPropositions ? 1 : 0;
            connues = propositions
                          .emplace(mot.texte, Propositions(mot, verdict, avecPropositions ? &proposeur : nullptr))
                          .first;
        }
        std::vector<nbk::ChaineN> suggestions;
        for (std::u16string const &p : connues->second)
            suggestions.emplace_back(std::u16string_view(p));

        auto *unite = new (tas) AfficheErr();
        unite->fonction = Affiche::kSansFonction;
        auto *erreurs = new (tas) Liste(tas);
        erreurs->Ajoute(static_cast<ErrInfoImpl *>(new (tas) ErrMotInconnu(tas, langue, suggestions)));
        unite->MetsErreurs(erreurs);
        // The engine gives an unknown word no correction of its own; without a
        // near word, asking for one would only filter the error away in French.
        if (!suggestions.empty()) {
            nbk::ChaineN correction = suggestions.front();
            CorrEspacement espacement;
            resultat->ConstruisCorrection(unite, correction, mot.jetonDebut, mot.jetonFin, espacement, langue, true);
        }
        arbre->MetsAffiche(mot.jetonDebut, mot.jetonFin - 1, unite);
    }
    resultat->AjouteAnalyse(arbre);
    return resultat;
}

} // namespace analyseur
