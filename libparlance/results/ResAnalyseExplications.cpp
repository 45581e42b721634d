// Explanations, tooltips and analysis texts of a segment result: the short
// label (apostille) of a detection, the XML tooltips of errors, ambiguities,
// breaks, filters and silenced words, the message of a segment without
// analysis, and the detailed analysis and nature-and-function texts of a
// token.
//
// A tooltip is markup that the clients render: every text that comes from the
// user (a personal alert rule's title and explanation) or from the document is
// escaped, so that only the tags written here are markup.

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/constants/BalisageExplications.h"
#include "libparlance/results/ControleurResAnalyse.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/models/oSTstream.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/readers/DescrFonction.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/IdMot.h"

namespace {

using nbk::ChaineN;

// Texts in kDomaine go through Localise, which passes no language. Those in kDomaineLangue go with
// a call to Localiser that names the segment's language, as the ambiguity line does. A text moved
// from one domain to the other must change its call as well.
constexpr char const *kDomaine = "Ling";
constexpr char const *kDomaineLangue = "LingL";

ChaineN Localise(ContextePerso const &perso, ChaineLocalisable const &texte)
{
    return Localiser(perso, texte);
}

ChaineN Entier(int valeur)
{
    return ChaineN(std::to_string(valeur).c_str(), ChaineN::kCodageUTF8);
}

// Text of the user or of the document made inert inside the tooltip markup,
// as the apostilles of personal rules are.
ChaineN EnTexte(ChaineN const &texte)
{
    return texte.EncodeCaracteresReservesHTML();
}

// An explanation written by the engine or a language module, with its own
// tags, turned into the tooltip's HTML for its language.
ChaineN EnHTML(ContextePerso const &perso, ChaineN const &texte, eLangue langue)
{
    // The language passed here is that of the text being explained, not one read from the
    // preferences, so an English error and a French error are each converted with their own
    // language.
    oSTstream flux;
    flux << texte;
    return flux.DonneChaineHTML(perso, langue);
}

ChaineN CodeLangue(eLangue langue)
{
    return T(NomLangue::CodeISO(langue));
}

ChaineN DonneDebutInfobulle(typPlateforme plateforme)
{
    // The platform is converted by value from one enumeration to another, so the numbers of the
    // two enumerations must stay aligned; the compiler will not notice if one of them is
    // reordered.
    ChaineN const nom = T(
        XMLGenerateurOuvrage::DonneNomPlateforme(static_cast<XMLGenerateurOuvrage::typPlateforme>(plateforme)));
    return ChaineN().Format(xmlexpl::kDebutInfobulle, &nom);
}

using xmlexpl::kFinInfobulle;
using xmlexpl::kFinLigne;
// These are references to the shared line openings, not copies: binding them does not read the
// strings, so it does not depend on which of the static objects is built first.
ChaineN const &kLigneIcone = xmlexpl::kDebutLigneIcone;
ChaineN const &kLigneSansIcone = xmlexpl::kDebutLigneSansIcone;
ChaineN const &kLigneIndentee = xmlexpl::kDebutLigneIndentation;

// "Réglage…" is a link in a tooltip (English "Setting…").
ChaineLocalisable const kLienReglage("Réglage…", "", kDomaine);
// A link in a tooltip.
ChaineLocalisable const kLienRegle("Voir la règle…", "", kDomaine);

// The key of the setting (with "/" between its levels) when the link goes by
// key, else the number of its settings panel (-1: none, no link).
void DecritReglage(ContextePerso const &perso, Reglage const *reglage, bool lienParCle, ChaineN &cle, int &panneau)
{
    // Both results are reset first, so a null setting leaves an empty key and panel -1, the two
    // values that DonneLienReglage takes to mean no link.
    cle = ChaineN();
    panneau = -1;
    if (reglage == nullptr)
        return;
    Reglage const *affiche = reglage->DonneReglageAffiche();
    // The key is that of the displayed setting when there is one, whereas the panel below is
    // looked up from the setting received. The key is filled in both modes; the panel stays at -1
    // when links go by key.
    cle = T((affiche != nullptr ? affiche : reglage)->DonneCle(u'/'));
    if (!lienParCle)
        if (std::optional<IdPanneauReglages> const p = perso.DonneReglagesLing().DonneIdPanneauDuReglage(reglage))
            panneau = static_cast<int>(*p);
}

ChaineN DonneLienReglage(ContextePerso const &perso, Reglage const *reglage, eLangue langue, bool lienParCle)
{
    ChaineN cle;
    int panneau = -1;
    DecritReglage(perso, reglage, lienParCle, cle, panneau);
    ChaineN const code = CodeLangue(langue);
    ChaineN debut;
    // Each mode tests its own result: a key must not be empty, a panel must be 0 or more, panel 0
    // being valid. Otherwise the whole link is dropped, with its leading space, so the caller can
    // append the result without testing it.
    if (lienParCle && !cle.EstVide())
        debut = ChaineN().Format(xmlexpl::kDebutLienReglageCle, &code, &cle);
    else if (!lienParCle && panneau >= 0)
        debut = ChaineN().Format(xmlexpl::kDebutLienReglagePanneau, &code, panneau);
    else
        return ChaineN();
    return ChaineN(u" ") + debut + Localise(perso, kLienReglage) + xmlexpl::kFinLienReglage;
}

ChaineN LienReglageDeErreur(ContextePerso const &perso, ErrInfo const *erreur, bool lienParCle)
{
    // An identifier of type 0 means that the error has no setting attached, so nothing is looked
    // up. If the lookup gives null for another identifier, DecritReglage handles it and the link
    // is still empty.
    IdReglage const id = erreur->DonneReglage();
    if (id.DonneTypeIdentificateur() == 0)
        return ChaineN();
    return DonneLienReglage(perso, DonneReglage(perso, id), erreur->DonneLangue(), lienParCle);
}

bool AUneFonction(DescrFonction const *fonction)
{
    // The function field of a word can hold a marker instead of a description. TexteFonction makes
    // this test before it calls a method through the pointer, and gives an empty text for a
    // marker.
    return !Affiche::EstMarqueur(fonction);
}

ChaineN TexteFonction(ContextePerso const &perso, DescrFonction const *fonction)
{
    return AUneFonction(fonction) ? fonction->ConstruisChaine(perso) : ChaineN();
}

} // namespace

// ---- Records of the nature and function texts ----

bool sMotNatFn::operator<(sMotNatFn const &autre) const
{
    // Order of the keys in the map built by CreeListeDeMotsNatFn: first token, then rank of the
    // word in its unit, then spelling. The tooltip therefore lists the words in text order, and
    // two spellings at the same place stay separate entries.
    if (jeton != autre.jeton)
        return jeton < autre.jeton;
    if (index != autre.index)
        return index < autre.index;
    return graphie.Compare(autre.graphie) < 0;
}

bool sNatFn::operator<(sNatFn const &autre) const
{
    // Two analyses are duplicates when their natures compare equal and they point to the same
    // function object; equal function texts held by two objects count as two analyses. std::less
    // is used because it guarantees a total order on unrelated pointers, which the plain operator
    // does not.
    if (int64_t const c = nature.Compare(autre.nature); c != 0)
        return c < 0;
    return std::less<DescrFonction const *>()(fonction, autre.fonction);
}

// ---- Texts shown outside the correction window ----

ChaineLocalisable ResAnalyse::DonneApostilleRupture()
{
    // The left part of the tooltip on a break, in the express correction.
    return ChaineLocalisable("Rupture réécrite", "", kDomaine);
}

ChaineLocalisable ResAnalyse::DonneApostilleAmbiguiteDetecteurWeb()
{
    // The left part of the tooltip on an ambiguity.
    return ChaineLocalisable("Ambigüité", "", kDomaine);
}

ChaineLocalisable ResAnalyse::DonneDescriptionAmbiguiteDetecteurWeb()
{
    // The lower part of the tooltip on an ambiguity.
    return ChaineLocalisable("Plusieurs écritures sont possibles selon le contexte. Plus de détails sont disponibles "
                             "en accédant à la fenêtre du correcteur d’Quorvel.",
                             "", kDomaine);
}

ChaineN ResAnalyse::DonneApostilleAmbiguiteSansErreur(ContextePerso const &perso)
{
    // The right part of the tooltip on an ambiguity.
    return ChaineN(u"<superbref>") + Localise(perso, ChaineLocalisable("(correct)", "", kDomaine)) +
           ChaineN(u"</superbref>");
}

// ---- Brief and list explanations ----

ChaineN ResAnalyseImpl::DonneExplicationBreve(std::vector<ErrInfo *> const &erreurs, IdPrisme prisme,
                                              ErrInfo *&choisie, int jeton, DetectPrisme *detection) const
{
    // choisie tells the caller which error the returned text stands for. It stays null when the
    // text belongs to no single error: here for an empty list, and at the end for the general
    // label of a type.
    choisie = nullptr;
    if (erreurs.empty())
        return ResAnalyse::DonneApostilleAmbiguiteSansErreur(DonneContextePerso());

    // A suggestion says more than any label.
    auto const avecSuggestion = std::find_if(erreurs.begin(), erreurs.end(), [](ErrInfo *e) { return e->ASuggestion(); });
    if (avecSuggestion != erreurs.end()) {
        choisie = *avecSuggestion;
        // An error can carry a suggestion that is empty. In that case the search goes on below
        // with the labels, and choisie may be replaced. When no replacement can be computed, an
        // empty string is handed to the error, which still composes the display text.
        if (choisie->ASuggestionNonVide())
            return choisie->DonneSuggestionPourAffichage(
                DonnePropositionRemplacement(jeton, choisie, detection).value_or(ChaineN()));
    }
    if (erreurs.size() == 1) {
        choisie = erreurs.front();
        return choisie->DonneApostillePourAffichage(prisme);
    }

    // Distinct labels grouped by type. The sets merge equal texts, and the map sorts the types by
    // number, which decides the general label at the end.
    std::map<int32_t, std::set<ChaineN>> parType;
    ErrInfo *gardeeAvecSuggestion = nullptr;
    ErrInfo *precedente = nullptr;
    for (ErrInfo *e : erreurs) {
        // The comparison is with the last error kept, so this skips runs of neighbours only. With
        // labels A, A, B, A the second error is skipped and the fourth is kept, but the set then
        // absorbs its text if the type is the same.
        if (precedente != nullptr && precedente->MemeApostille(*e, prisme))
            continue;
        precedente = e;
        parType[static_cast<int32_t>(e->DonneTypeSuperBref())].insert(e->DonneApostillePourAffichage(prisme));
        if (gardeeAvecSuggestion == nullptr && e->ASuggestion())
            gardeeAvecSuggestion = e;
    }
    // Reached when the first suggestion found was empty: the error that has it is still preferred,
    // now through its label.
    if (gardeeAvecSuggestion != nullptr) {
        choisie = gardeeAvecSuggestion;
        return choisie->DonneApostillePourAffichage(prisme);
    }
    // All the errors come down to one label of one type, so that label is exact for each of them
    // and the first error can stand for the group.
    if (parType.size() == 1 && parType.begin()->second.size() == 1) {
        choisie = erreurs.front();
        return *parType.begin()->second.begin();
    }
    // The labels differ, so none of them would be true of the whole group. The text becomes the
    // general one of the type with the lowest number: with types 2 and 5, that of type 2. The map
    // cannot be empty here, since the first error of the list is always inserted.
    choisie = nullptr;
    return ChaineN(u"<superbref>") +
           DonneMsgPourTypeSuperBref(static_cast<eTypeSuperBref>(parType.begin()->first)) + ChaineN(u"</superbref>");
}

ChaineN ResAnalyseImpl::DonneExplicationPourListe(std::vector<ErrInfo *> const &erreurs, IdPrisme prisme) const
{
    std::vector<ChaineN> textes;
    for (ErrInfo const *e : erreurs) {
        ChaineN texte = e->DonneExplicationPourListe(prisme);
        // Repeated texts are dropped while the order of first appearance is kept, which a set
        // would lose: "x", "y", "x" gives "x + y". An empty list gives an empty string.
        if (erreurs.size() > 1 && std::find(textes.begin(), textes.end(), texte) != textes.end())
            continue;
        textes.push_back(std::move(texte));
    }
    ChaineN sortie;
    for (std::size_t i = 0; i < textes.size(); ++i) {
        if (i > 0)
            sortie += ChaineN(u" + ");
        sortie += textes[i];
    }
    return sortie;
}

ChaineN ResAnalyseImpl::DonneExplicationBreveRupture(int jeton) const
{
    // A break is looked up by its token and is not part of an error list. Its label is asked for
    // with a default prism; a token without a break gives the null string.
    ErrInfoImpl const *erreur = DonneErreurRupture(jeton);
    return erreur != nullptr ? erreur->DonneApostillePourAffichage(IdPrisme()) : nbk::kChaineNNulle;
}

// ---- Tooltips ----

ChaineN ResAnalyseImpl::ComposeLigneExplication(ContextePerso const &perso, ErrInfoImpl *erreur, ChaineN explication,
                                                std::vector<IdArticle> *articles, bool lienParCle)
{
    IdArticle const article = erreur->ArticleGuides();
    eLangue const langue = erreur->DonneLangue();
    bool const regle = erreur->EstPerso();

    xmlexpl::LigneExplication ligne;
    // The title and explanation of a personal rule are the user's own text.
    ligne.titre = regle ? EnTexte(erreur->TitreExplication()) : erreur->TitreExplication();
    ligne.explication = regle ? EnTexte(explication) : EnHTML(perso, explication, langue);
    bool lie = true;
    // The dictionary test comes before the test on a positive number, so a number reserved for a
    // dictionary link is never taken for a guide article. Without either link the line is still
    // written, but no article is recorded for it.
    if (ArborescenceGuide::EstLienDico(article.noArticle)) {
        ligne.attributsLienDico = erreur->DonneParamsLienDico();
    } else if (article.noArticle > 0) {
        ligne.guideActif = true;
        ligne.langueGuide = CodeLangue(langue);
        ligne.idArticle = article.noArticle;
    } else {
        lie = false;
    }
    if (IdReglage const id = erreur->DonneReglage(); id.DonneTypeIdentificateur() != 0) {
        ligne.langueReglage = CodeLangue(langue);
        ligne.avecCles = lienParCle;
        // Fills the key and the panel in a single call; avecCles, set just above, tells the
        // generator which of the two to use. Both may be void if the setting is not found.
        DecritReglage(perso, DonneReglage(perso, id), lienParCle, ligne.cleReglage, ligne.idPanneau);
    }
    ligne.estAlertePerso = regle;
    if (regle)
        ligne.attributsRegle = erreur->DonneParamsLienAlertePerso();
    // A dictionary link is recorded too, so articles follows the linked lines and not the guide
    // links alone. The list is added to, never cleared, and a caller that does not need it passes
    // null.
    if (lie && articles != nullptr)
        articles->push_back(article);
    // The generator asks for its link texts by their French wording. The literal compared here
    // must stay identical to the one the generator sends: any other message gets the text of the
    // rule link.
    return xmlexpl::GenereLigneExplication(ligne, [&perso](ChaineN const &message) {
        return Localise(perso, message == ChaineN(u"Réglage…") ? kLienReglage : kLienRegle);
    });
}

ChaineN ResAnalyseImpl::DonneLigneExplicationErreurRupture(int jeton, std::vector<IdArticle> *articles,
                                                           bool lienParCle) const
{
    ErrInfoImpl const *erreur = DonneErreurRupture(jeton);
    if (erreur == nullptr)
        return ChaineN();
    IdArticle const article = erreur->ArticleGuides();
    // The language of the link is taken from the article itself, not from the error as in
    // ComposeLigneExplication.
    ChaineN const code = CodeLangue(article.langue);
    ChaineN ligne = kLigneIcone + ChaineN().Format(xmlexpl::kDebutLienGuide, &code, article.noArticle) +
                    erreur->TitreExplication() + xmlexpl::kFinLienGuide + xmlexpl::kSeparateurGuide +
                    erreur->Explication() + LienReglageDeErreur(DonneContextePerso(), erreur, lienParCle) + kFinLigne;
    if (articles != nullptr)
        articles->push_back(article);
    return ligne;
}

ChaineN ResAnalyseImpl::DonneExplicationAmbiguiteSansErreur(int nbGraphies, bool ambiguite, bool, bool lienParCle) const
{
    ContextePerso const &perso = DonneContextePerso();
    ChaineN ligne = kLigneSansIcone;
    // Both conditions are needed to offer a choice: several spellings and a place flagged as
    // ambiguous. In the other cases the line proposes going back to the original word, and no
    // setting is linked.
    if (nbGraphies > 1 && ambiguite) {
        ligne += ChaineN(Localiser(perso, DonneLangue(),
                                   ChaineLocalisable("Plusieurs écritures sont possibles. Sélectionnez celle qui "
                                                     "convient au contexte.",
                                                     "", kDomaineLangue)));
        ligne += ChaineN(u" ");
        if (IdReglage const id = DonneReglageAmbiguite(); id.DonneTypeIdentificateur() != 0)
            ligne += DonneLienReglage(perso, DonneReglage(perso, id), DonneLangue(), lienParCle);
    } else {
        ligne += ChaineN(Localiser(
            perso, DonneLangue(),
            ChaineLocalisable("Effectuez la correction pour revenir au mot original.", "", kDomaineLangue)));
    }
    return ligne + kFinLigne;
}

UniChaine ResAnalyseImpl::DonneExplications(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture,
                                            bool ambiguite, bool option3, std::vector<IdArticle> &articles) const
{
    // A token outside the segment gives an entirely empty string, not an empty tooltip, so the
    // client can tell that there is nothing to show.
    if (!PosDansSegment(jeton))
        return UniChaine();
    ContextePerso const &perso = DonneContextePerso();
    PrefsLingPub const &prefs = perso.DonnePrefs();
    int const alphabet = static_cast<int>(prefs.DonneAlphabetPhonetique());
    ChaineN texte = DonneDebutInfobulle(prefs.DonnePlateforme()) +
                    ChaineN().Format(xmlexpl::kPrononciation, alphabet != 0 && alphabet != 1 ? 1 : 0);
    // A break takes precedence: the errors received with it are ignored. An empty list then means
    // an ambiguity without error, and the per-error lines come last. All three cases share the
    // same opening and closing tags and ask for setting links by key.
    if (rupture) {
        texte += DonneLigneExplicationErreurRupture(jeton, &articles, true);
    } else if (erreurs.empty()) {
        texte += DonneExplicationAmbiguiteSansErreur(DonneNbGraphies(jeton), ambiguite, option3, true);
    } else {
        // One uncertain error is enough for the warning, which is written once and ahead of all
        // the explanations.
        if (std::any_of(erreurs.begin(), erreurs.end(), [](ErrInfo const *e) { return e->EstIncertaine(); }))
            texte += kLigneIcone + xmlexpl::kAlerte + DonneAlerteRupture() + kFinLigne;
        // Errors that share an apostille say the same thing: one line per
        // different explanation among them.
        ErrInfo const *meneuse = erreurs.front();
        // Explanations already written for the current run of errors that share a label. It is
        // emptied when the label changes, so equal texts under different labels both appear: label
        // A with "x", "x", "y", then label B with "x", gives the lines x, y, x. Errors with the
        // same label must be neighbours in the list to be merged.
        std::set<ChaineN> ecrites;
        for (ErrInfo *e : erreurs) {
            if (e != meneuse && !meneuse->MemeApostille(*e, IdPrisme())) {
                ecrites.clear();
                meneuse = e;
            }
            // The list is typed by its base class, but the line needs the implementation: the
            // caller must pass ErrInfoImpl objects, as this cast checks nothing.
            auto *erreur = static_cast<ErrInfoImpl *>(e);
            ChaineN explication = erreur->Explication();
            // insert copies the text into the set, so it can then be moved into the call. Testing
            // the result of the insertion is what skips a duplicate.
            if (ecrites.insert(explication).second)
                texte += ComposeLigneExplication(perso, erreur, std::move(explication), &articles, true);
        }
    }
    texte += kFinInfobulle;
    return T(texte);
}

UniChaine ResAnalyseImpl::DonneExplicationGeneriqueFiltre(ContextePerso const &perso, typPlateforme plateforme,
                                                          IdPrisme prisme)
{
    // A prism that matches no filter still gives a complete tooltip, with one line that has no
    // text.
    Filtre const *filtre = FiltrePourId(prisme);
    ChaineN const explication = filtre != nullptr ? Localise(perso, filtre->DonneExplication()) : ChaineN();
    return T(DonneDebutInfobulle(plateforme) + kLigneSansIcone + explication + kFinLigne + kFinInfobulle);
}

UniChaine ResAnalyseImpl::DonneAlertesPourMotTu(ContextePerso const &perso, MotResultatImpl *mot)
{
    if (mot == nullptr)
        return UniChaine();
    eLangue const langue = mot->DonneLangue();
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    // Without a word or a language module the result is empty. With a module that adds no alert,
    // as the default at the end of this file does, the result is an opening and a closing with no
    // line between them.
    if (module == nullptr)
        return UniChaine();
    std::vector<ChaineN> alertes;
    module->DonneAlertesMotTu(perso, mot, alertes);
    ChaineN texte = DonneDebutInfobulle(perso.DonnePrefs().DonnePlateforme());
    for (ChaineN const &alerte : alertes)
        texte += xmlexpl::kDebutLigneMotIgnore + EnHTML(perso, alerte, langue) + kFinLigne;
    return T(texte + kFinInfobulle);
}

ChaineLocalisable ResAnalyseImpl::DonneMessageAucuneAnalyse() const
{
    // An empty message means that the segment has analyses and there is nothing to explain. The
    // tests below run from the most specific cause to the most general, and the first one that
    // applies wins.
    if (nbAnalyses > 0)
        return ChaineLocalisable();
    auto const message = [](char const *texte) { return ChaineLocalisable(texte, "", kDomaine); };
    if (DonneTypeSegment() == 6)
        return message("Segment non analysé");
    bool const nonInstallee = (indicateurs & kLangueNonInstallee) != 0;
    bool const desactivee = (indicateurs & kLangueDesactivee) != 0;
    eLangue const langue = DonneLangue();
    if ((nonInstallee || desactivee) && (langue == eLangue::Invalide || langue == eLangue::Autre))
        return message("Quorvel ne corrige pas la langue détectée.");
    if (langue == eLangue::Francais) {
        // Not installed is tested before disabled: if both flags are set, the user is told that
        // this version lacks the language, since enabling the correction would not help.
        if (nonInstallee)
            return message("Cette version d’Quorvel ne corrige pas le français.");
        if (desactivee)
            return message("La correction du français a été désactivée pour ce document.");
    }
    if (langue == eLangue::Anglais) {
        if (nonInstallee)
            return message("Cette version d’Quorvel ne corrige pas l’anglais.");
        if (desactivee)
            return message("La correction de l’anglais a été désactivée pour ce document.");
    }
    // Last resort: neither flag is set, or one is set for a language that has no message of its
    // own above.
    return message("Aucune analyse n’a été trouvée pour cette phrase.");
}

// ---- Detailed analysis ----

void ResAnalyseImpl::DonneTexteAnalyse(int jeton, bool montrerChangement, std::vector<UniChaine> &sortie,
                                       bool balisage) const
{
    // The token range is half-open: with jetonDebut 3 and jetonFin 7, tokens 3 to 6 are accepted.
    // On each early return sortie is left as it was; otherwise the texts are appended to it.
    if (nbAnalyses == 0 || jeton < jetonDebut || jeton >= jetonFin || !VerifieNoA(noArbreCourant))
        return;
    Affiche *unite = DonneAffiche(jeton, noArbreCourant);
    if (unite == nullptr)
        return;
    ContextePerso const &perso = DonneContextePerso();
    InterfaceRovavo *rovavo = ctrlCorr->DonneInterfaceRovavo();
    if (unite->EstUnMot()) {
        UniChaine const graphie = T(DonneGraphieAnalyse(jeton, noArbreCourant));
        InfoMotImpl const *mot = unite->DonneInfoMotUnique();
        ChaineN const nature = mot != nullptr ? mot->DonneNature(graphie, rovavo) : ChaineN();
        sortie.push_back(EcrisAnalyseDUnMot(unite, graphie, T(nature), T(TexteFonction(perso, unite->fonction)),
                                            montrerChangement, noArbreCourant, jeton, balisage));
        return;
    }
    MotAffiche const *mots = unite->DonneMotsAffiche();
    for (int i = 0; i < unite->NbMots(); ++i) {
        UniChaine const graphie(mots[i].graphie != nullptr ? mots[i].graphie : "", UniChaine::kCodageUTF8);
        ChaineN const nature = mots[i].infoMot != nullptr ? mots[i].infoMot->DonneNature(graphie, rovavo) : ChaineN();
        // The change concerns the whole unit, since the original spelling is looked up by token
        // and tree. It is shown with the first word only, or it would be repeated for each word of
        // the unit.
        sortie.push_back(EcrisAnalyseDUnMot(unite, graphie, T(nature), T(TexteFonction(perso, mots[i].fonction)),
                                            montrerChangement && i == 0, noArbreCourant, jeton, balisage));
    }
}

UniChaine ResAnalyseImpl::EcrisAnalyseDUnMot(Affiche *unite, UniChaine graphie, UniChaine nature, UniChaine fonction,
                                             bool montrerChangement, int arbre, int jeton, bool balisage) const
{
    UniChaine texte = UniChaine(u"<b>") + graphie.EncodeCaracteresReservesHTML() + UniChaine(u"</b>");
    // The original spelling is added in brackets after the word when the unit records a change.
    // balisage chooses between named tags, whose look is left to the client, and fixed colour
    // markup; the same choice is made for the function below.
    if (montrerChangement && unite != nullptr && unite->Changement() != nullptr) {
        UniChaine orig = T(DonneGraphieOrigPourArbre(jeton, arbre, false, false));
        orig.EncodeCaracteresReservesHTML();
        texte += balisage ? UniChaine(u" <changement>[*") + orig + UniChaine(u"]</changement>")
                          : UniChaine(u" <font color=\"red\">[*") + orig + UniChaine(u"]</font>");
    }
    texte += UniChaine(u"   ") + nature;
    if (!fonction.EstVide())
        texte += balisage ? UniChaine(u"<etiquetteSecondaire><br />\u0192: ") + fonction +
                                UniChaine(u"</etiquetteSecondaire>")
                          : UniChaine(u"<br />    \u0192: ") + fonction;
    return texte;
}

// ---- Nature and function ----

ChaineN ResAnalyseImpl::DonneTexteNatureEtFonction(int jeton, int noGraphie) const
{
    if (!PosDansSegment(jeton))
        return nbk::kChaineNNulle;
    ContextePerso const &perso = DonneContextePerso();
    ChaineN texte = DonneDebutInfobulle(perso.DonnePrefs().DonnePlateforme());
    if (nbAnalyses > 0) {
        std::map<sMotNatFn, std::set<sNatFn>> mots;
        CreeListeDeMotsNatFn(jeton, noGraphie, mots);
        // The entries are taken by reference and not as const because DonneNatFncDUnMot removes
        // elements from the set as it groups them. The map itself keeps its size, so the test on
        // several words gives the same answer at each turn.
        for (auto &[mot, analyses] : mots) {
            if (mots.size() > 1)
                texte += xmlexpl::kDebutGraphie + EnTexte(mot.graphie) + xmlexpl::kFinGraphie;
            texte += DonneNatFncDUnMot(analyses);
        }
    } else {
        texte += kLigneSansIcone + Localise(perso, DonneMessageAucuneAnalyse()) + kFinLigne;
    }
    return texte + kFinInfobulle;
}

void ResAnalyseImpl::CreeListeDeMotsNatFn(int jeton, int noGraphie, std::map<sMotNatFn, std::set<sNatFn>> &sortie) const
{
    if (nbAnalyses == 0 || !VerifieNoA(noArbreCourant))
        return;
    InterfaceRovavo *rovavo = ctrlCorr != nullptr ? ctrlCorr->DonneInterfaceRovavo() : nullptr;
    int debut = jeton;
    int fin = jeton;
    // The current tree sets the span to describe, both ends included, and the other trees that
    // share the spelling are then read within it. A unit of theirs counts only if it fits
    // entirely: for a span of 4 to 6, units 4-5 and 6-6 are kept, and unit 6-7 is left out.
    TrouveEtendueJetonsPourArbre(jeton, noArbreCourant, debut, fin);
    for (int const arbre : DonneNoArbresPourNoGraphie(jeton, noGraphie)) {
        if (!VerifieNoA(arbre))
            continue;
        for (int p = debut; p <= fin;) {
            int g = p;
            int f = p;
            TrouveEtendueJetonsPourArbre(p, arbre, g, f);
            Affiche const *unite = PosDansSegment(p) ? DonneAffiche(p, arbre) : nullptr;
            if (debut <= g && f <= fin && unite != nullptr) {
                if (unite->EstUnMot()) {
                    ChaineN const graphie = DonneGraphieAnalyse(jeton, noArbreCourant);
                    InfoMotImpl const *mot = unite->DonneInfoMotUnique();
                    ChaineN nature = mot != nullptr ? mot->DonneNature(T(graphie), rovavo) : ChaineN();
                    // Trees that agree on the word reach the same key, and the set keeps a nature
                    // and function pair once, so the tooltip shows distinct analyses and not one
                    // per tree.
                    sortie[sMotNatFn{g, 0, graphie}].insert(sNatFn{std::move(nature), unite->fonction});
                } else {
                    MotAffiche const *mots = unite->DonneMotsAffiche();
                    for (int i = 0; i < unite->NbMots(); ++i) {
                        ChaineN const graphie(mots[i].graphie != nullptr ? mots[i].graphie : "",
                                              ChaineN::kCodageUTF8);
                        ChaineN nature =
                            mots[i].infoMot != nullptr ? mots[i].infoMot->DonneNature(T(graphie), rovavo) : ChaineN();
                        sortie[sMotNatFn{g, i, graphie}].insert(sNatFn{std::move(nature), mots[i].fonction});
                    }
                }
            }
            // Moves past the whole unit, kept or not, so a unit of several tokens is not visited
            // again from its second token.
            p = f + 1;
        }
    }
}

ChaineN ResAnalyseImpl::DonneNatFncDUnMot(std::set<sNatFn> &ensemble) const
{
    ContextePerso const &perso = DonneContextePerso();
    // The size is taken before any grouping, because the set shrinks in the loop. It decides
    // whether letters are needed: a single analysis gets none.
    std::size_t const n = ensemble.size();
    char16_t lettre = u'a';
    auto const prendsLettre = [&lettre]() {
        ChaineN l(lettre);
        ++lettre;
        return l + ChaineN(u") ");
    };
    auto const ligneFonction = [&perso](DescrFonction const *fonction, ChaineN const &prefixe) {
        ChaineN const texte = TexteFonction(perso, fonction);
        return texte.EstVide() ? ChaineN() : kLigneIndentee + prefixe + texte + kFinLigne;
    };

    ChaineN sortie;
    for (auto it = ensemble.begin(); it != ensemble.end(); ++it) {
        sNatFn const &s = *it;
        std::vector<sNatFn> groupe{s};
        // Moves the later elements that match into the group. Erasing from a set invalidates only
        // the iterators to the erased element, so it and the reference s stay valid, and erase
        // returns the next position. An element already grouped is not met again by the outer
        // loop.
        auto rassemble = [&](auto &&joint) {
            for (auto autre = std::next(it); autre != ensemble.end();) {
                if (joint(*autre)) {
                    groupe.push_back(*autre);
                    autre = ensemble.erase(autre);
                } else {
                    ++autre;
                }
            }
        };
        rassemble([&s](sNatFn const &a) { return a.nature.Egal(s.nature, ChaineN::kMalgrayRien); });
        bool const memeNature = groupe.size() > 1;
        // Grouping by function is tried only if no other analysis has the same nature. Take N1/f1,
        // N1/f2 and N2/f1: the first two join under N1 as a) with functions numbered 1 and 2, and
        // N2 remains alone as b) with f1 repeated.
        if (!memeNature)
            rassemble([&s](sNatFn const &a) { return a.fonction == s.fonction; });

        if (groupe.size() == 1) {
            sortie += kLigneSansIcone + (n > 1 ? prendsLettre() : ChaineN()) + s.nature + kFinLigne;
            sortie += ligneFonction(s.fonction, ChaineN(u"\u0192: "));
        } else if (memeNature) {
            // If the group holds the whole set there is one nature to show, so the letter is left
            // out.
            sortie += kLigneSansIcone + (groupe.size() < n ? prendsLettre() : ChaineN()) + s.nature + kFinLigne;
            for (std::size_t k = 0; k < groupe.size(); ++k)
                sortie += ligneFonction(groupe[k].fonction,
                                        ChaineN(u"\u0192<sub>") + Entier(static_cast<int>(k + 1)) + ChaineN(u"</sub>: "));
        } else {
            // Different natures with a common function: each nature gets its own letter, and the
            // function is written once below them.
            for (sNatFn const &a : groupe)
                sortie += kLigneSansIcone + prendsLettre() + a.nature + kFinLigne;
            sortie += ligneFonction(s.fonction, ChaineN(u"\u0192: "));
        }
    }
    return sortie;
}

int ResAnalyseImpl::DonneNbErreurs(int jeton, int arbre, int masque) const
{
    if (nbAnalyses == 0 || !VerifieNoA(arbre) || !PosDansSegment(jeton))
        return 0;
    Affiche const *unite = DonneAffiche(jeton, arbre);
    int nb = 0;
    IterListe it(unite != nullptr ? unite->Erreurs() : nullptr);
    void *item = nullptr;
    // An error counts once if it shares at least one bit with the mask: categories 6 and mask 3
    // share bit 2, so it counts. A mask of 0 counts nothing.
    while (it.Suivant(&item))
        if ((static_cast<ErrInfoImpl const *>(item)->DonneMasqueCategories() & static_cast<uint32_t>(masque)) != 0)
            ++nb;
    return nb;
}

// The module's default lives beside its only caller.
void LibparlanceAbs::DonneAlertesMotTu(ContextePerso const &, MotResultatImpl *, std::vector<ChaineN> &) {}
