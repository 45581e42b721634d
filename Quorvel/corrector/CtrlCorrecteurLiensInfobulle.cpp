// The correction bubble's life: opening, closing and cycling it, the variants
// it offers, and the links inside it to guides, dictionaries, settings and
// web pages.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>

#include <QLoggingCategory>
#include <QUrl>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/types/IdMot.h"

namespace {

// Handles what a user does with the correction bubble. Key presses and clicks close it, switch it
// between its states or change the analysis of the token it shows, and its links are decoded and
// turned into calls on the application object. The variant methods first make the bubble's token
// the current detection, then pass through one method that changes the analysis and refreshes what
// depends on it. Link parameters are untrusted text: the helpers below reduce each to a checked
// value or to nothing, and nothing means that no window opens. Guide and dictionary links share
// one 64-bit value, with the language in the high half and the number in the low half.
Q_LOGGING_CATEGORY(lcLiensInfobulle, "Correcteur")

// A parameter's value; nothing when it is absent or its bytes are not UTF-8
// (a damaged page names nothing, rather than what is left once decoded).
std::optional<UniChaine> Parametre(ParametresLien const &parametres, UniChaine const &cle)
{
    // The map is keyed by UTF-8 bytes, so the key is converted before the lookup.
    auto const trouve = parametres.find(static_cast<QString>(cle).toStdString());
    if (trouve == parametres.end())
        return std::nullopt;
    // The bytes are decoded and encoded again purely as a test. An invalid byte decodes to U+FFFD,
    // which encodes back as three other bytes, so a lone 0xE9 fails the comparison. The value
    // returned comes from the lookup below, not from this decoding.
    QByteArray const octets = QByteArray::fromStdString(trouve->second);
    if (QString::fromUtf8(octets).toUtf8() != octets)
        return std::nullopt;
    return TrouveValeurParametreDeLien(parametres, cle);
}

// Lets the parameter names held as std::string constants go through the same UTF-8 check.
std::optional<UniChaine> Parametre(ParametresLien const &parametres, std::string const &cle)
{
    return Parametre(parametres, UniChaine(QString::fromStdString(cle)));
}

// The two languages a link may name; anything else names none.
bool EstLangueDeLien(eLangue langue) { return langue == eLangue::Francais || langue == eLangue::Anglais; }

// The language of an ISO code parameter ("fr", "en"); Invalide for any other
// code or none.
eLangue LangueDeParametre(ParametresLien const &parametres)
{
    std::optional<UniChaine> const code = Parametre(parametres, kNomParamLangue);
    if (!code)
        return eLangue::Invalide;
    eLangue const langue = NomLangue::LanguePourCodeISO(*code);
    return EstLangueDeLien(langue) ? langue : eLangue::Invalide;
}

// A decimal integer of 32 bits, the whole text (an optional sign, digits);
// nothing for anything else.
std::optional<int32_t> EntierDeParametre(UniChaine const &texte)
{
    std::u16string_view const v = texte.Texte();
    // Eleven characters is the length of "-2147483648", the longest 32-bit value. The limit also
    // keeps the 64-bit sum below from overflowing, since eleven digits stay under 10^11. Zeros in
    // front count too: twelve characters are refused even when they spell 12.
    if (v.empty() || v.size() > 11)
        return std::nullopt;
    std::size_t i = v[0] == u'-' || v[0] == u'+' ? 1 : 0;
    // A sign with no digit after it is not a number.
    if (i == v.size())
        return std::nullopt;
    int64_t valeur = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < u'0' || v[i] > u'9')
            return std::nullopt;
        valeur = valeur * 10 + (v[i] - u'0');
    }
    if (v[0] == u'-')
        valeur = -valeur;
    // The range is tested once the sign is applied, because the two bounds differ by one:
    // "-2147483648" is accepted and "2147483648" is not.
    if (valeur < INT32_MIN || valeur > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(valeur);
}

// The only addresses a bubble may send to the browser: http or https, with a
// host. The bubble's pages are built from dictionary and module data, and a
// link to a local file, a script or the program's own scheme must not leave
// them.
bool EstAdresseWebOuvrable(UniChaine const &adresse)
{
    // Strict mode makes QUrl reject a malformed address instead of repairing it, so the scheme and
    // host tested below are those written in the link.
    QUrl const url(static_cast<QString>(adresse).trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    QString const schema = url.scheme().toLower();
    return (schema == QLatin1String("http") || schema == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace

// ---- The bubble's life ----

int CtrlCorrecteur::FermeInfobulleEtPropositions(bool ctrl)
{
    // Returning 0 leaves the bubble as it is; 1 is returned when something was closed or a
    // detection is current.
    if (ctrl)
        return 0;
    if (infobulle == nullptr || !infobulle->EstVisible())
        return detectionCourante ? 1 : 0;
    FermeInfobulle();
    // Within the rephrasing prism the propositions stay open when the bubble closes.
    if (!EstPrismeReformulation() && reformulation != nullptr)
        reformulation->FermePropositions();
    return 1;
}

int CtrlCorrecteur::BasculeInfobulle(bool ctrl, bool alt, bool majuscule)
{
    (void)majuscule;
    // The result is 0 when the press had no effect here, and 1 when a detection is current or the
    // bubble answered it. Alt leads to the nature and function state; without it the press leads
    // to the correction state, then to its guide links.
    if (ctrl || infobulle == nullptr)
        return 0;
    bool const visible = infobulle->EstVisible();
    // A hidden bubble counts as closed whatever state it last held, so a press shows it again
    // rather than acting on an explanation nobody sees.
    int const etat = visible ? infobulle->DonneEtat() : Tooltip::kFermee;
    if (alt) {
        if (etat == Tooltip::kNatureEtFonction)
            return detectionCourante ? 1 : 0;
        // With no current detection, the token at the start of the interval is selected first, so
        // that there is something to describe.
        if (!detectionCourante)
            if (Affichage *affichage = DonneAffichageCourant())
                SelectionneItem(affichage->NoJetonPourPosition(debutIntervalle), true, true, true, true, false, true);
        // Tested again because the selection just above may have set the current detection, or may
        // have found nothing to select.
        if (detectionCourante && DonneAffichageCourant() != nullptr)
            AfficheInfobulle(Tooltip::kNatureEtFonction, false,
                             DonneAffichageCourant()->DonneSouligne(indiceDetectionCourante), true, nullptr, -1);
        return detectionCourante ? 1 : 0;
    }

    if (etat != Tooltip::kCorrection) {
        // The list's single selected row when the list leads, else the
        // current detection.
        Filtre const *filtre = DonneFiltreAffichage();
        // The list leads when it is open or when the filter groups by section. Otherwise the
        // selection stays empty and the code falls through to the current detection.
        bool const parListe = (fenetre != nullptr && fenetre->LDDEstOuverte()) ||
                              (filtre != nullptr && filtre->ModeFiltresParSection());
        std::vector<ElementLDD *> const selection =
            parListe ? DonneElementsSelectionnesVivants() : std::vector<ElementLDD *>();
        // With several rows selected no single one can be explained, so the current detection is
        // used as if none were.
        if (selection.size() == 1)
            AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, selection.front(), -1);
        else if (detectionCourante && DonneAffichageCourant() != nullptr)
            AfficheInfobulle(Tooltip::kCorrection, false,
                             DonneAffichageCourant()->DonneSouligne(indiceDetectionCourante), true, nullptr, -1);
        // The visibility is read after the attempt, since a bubble shown from a list row counts
        // even without a current detection.
        return detectionCourante || infobulle->EstVisible() ? 1 : 0;
    }

    // The explanation is shown: each press opens the next of its guide
    // links, and after the last the first again.
    if (!articlesGuides.empty()) {
        // The stored index may be negative or left from a longer list of links; it is raised to 0
        // and wrapped to the present size before use.
        std::size_t const index = static_cast<std::size_t>(std::max(0, indexArticleGuides)) % articlesGuides.size();
        // The next index is stored before the link opens. With three links and index 2, the third
        // opens and 0 is stored.
        indexArticleGuides = static_cast<int32_t>((index + 1) % articlesGuides.size());
        IdArticle const article = IdArticle::Decode(articlesGuides[index]);
        OuvreLienInfobulle(ValeurLienInfobulle(article.langue, article.noArticle));
    }
    return 1;
}

// ---- Variants ----

bool CtrlCorrecteur::RendsCouranteDetectionInfobulle()
{
    if (infobulle == nullptr)
        return false;
    Affichage *affichage = infobulle->DonneAffichage();
    int const jeton = infobulle->DonneNoJeton();
    // The display must still be the one held at its own rank in the list of displays: a bubble can
    // outlast the display it was filled from. The negative rank is ruled out before the cast to
    // unsigned, where it would become a huge index.
    if (affichage == nullptr || (affichage->DonneEtats() & Affichage::kEnDestruction) != 0 || jeton < 0 ||
        jeton >= affichage->DonneNbJetons() || affichage->rangAffiche < 0 ||
        static_cast<uint64_t>(affichage->rangAffiche) >= affichagesAffiches.Taille() ||
        affichagesAffiches[static_cast<uint64_t>(affichage->rangAffiche)] != affichage)
        return false;
    // Nothing is selected again when the bubble already shows the current detection, which spares
    // the effects of a new selection.
    if (DonneAffichageCourant() == affichage && detectionCourante && indiceDetectionCourante == jeton)
        return true;
    // The cursor counts from one, so rank 0 gives position 1. It moves before the selection
    // because SelectionneItem receives a token index and no display.
    curseurAffichageCourant.position = affichage->rangAffiche + 1;
    SelectionneItem(jeton, false, false, false, false, false, true);
    return true;
}

void CtrlCorrecteur::TraiteEvenementInfobulle(Tooltip *bulle, bool avecClic, int variante, int nbClics)
{
    // An event from a bubble other than the controller's own is dropped, as its token and variants
    // would not match the state used below.
    if (bulle == nullptr || bulle != infobulle)
        return;
    StChangementPrisme garde(*this);
    // A rephrasing bubble has no variants to choose; a click there at most refreshes the
    // favourites bar and buttons.
    if (bulle->DonneEtat() == Tooltip::kReformulation) {
        if (avecClic && !EstPrismeReformulation() && fenetre != nullptr)
            fenetre->ActualiseBarreFavorisEtBoutons();
        return;
    }
    if (bulle->DonneEtat() != Tooltip::kCorrection || !RendsCouranteDetectionInfobulle())
        return;
    // The result is ignored on purpose: on a double click the variant may already be chosen, which
    // returns false, and the correction must still follow.
    ChoisisVariante(variante);
    // A double click on one of the variants takes it as the correction.
    bool const doubleClic = nbClics > 1 && nbClics % 2 == 0;
    Affichage *affichage = DonneAffichageCourant();
    // Even counts alone are double clicks, so 2 and 4 correct while 3 does not. The range test
    // keeps a click outside the variants from correcting.
    if (doubleClic && avecClic && affichage != nullptr && variante >= 0 &&
        variante < affichage->DonneNbAnalyses(indiceDetectionCourante))
        CorrigeOuRetablisParDefaut(3);
}

// Returns true only when the analysis really changed; every refusal comes before the first change,
// so false means nothing was touched.
bool CtrlCorrecteur::ChoisisVariante(int variante)
{
    Affichage *affichage = DonneAffichageCourant();
    if (affichage == nullptr || !detectionCourante || !affichage->EstAnalysee())
        return false;
    int const jeton = indiceDetectionCourante;
    if (jeton < 0 || jeton >= affichage->DonneNbJetons())
        return false;
    int const nombre = affichage->DonneNbAnalyses(jeton);
    // Choosing the variant already in force is refused too, which avoids a full refresh for no
    // change.
    if (nombre < 2 || variante < 0 || variante >= nombre || variante == affichage->DonneNoAnalyseCourante(jeton))
        return false;
    // The display is marked as being updated just while its analysis changes. The mark is removed
    // before the refresh that follows, which then finds the display unmarked.
    affichagesEnMiseAJour.insert(affichage);
    affichage->ChangeAnalyse(jeton, variante, false);
    affichagesEnMiseAJour.erase(affichage);
    RafraichisAffichagesModifies();
    RecalculeStatistiques();
    RedessineAffichages();
    if (analyseDetailleeOuverte)
        RemplisAnalyseDetaillee(false);
    if (infobulle != nullptr) {
        // The bubble takes the number read back from the display, then is shown again in its
        // present state so that its content follows the new analysis.
        infobulle->MetsNoAnalyse(affichage->DonneNoAnalyseCourante(jeton));
        if (infobulle->EstVisible() && infobulle->DonneEtat() != Tooltip::kFermee)
            AfficheInfobulle(infobulle->DonneEtat(), false, affichage->DonneSouligne(jeton), true, nullptr, -1);
    }
    MetsAJourNavigationAnalyses();
    MetsAJourCommandesPermises();
    return true;
}

// Moves by a signed step and returns true once the request is taken up, even if the variant stays
// the same, as with a step of 0.
bool CtrlCorrecteur::ParcoursVariantesInfobulle(int pas)
{
    if (infobulle == nullptr)
        return false;
    Affichage *affichage = infobulle->DonneAffichage();
    int const jeton = infobulle->DonneNoJeton();
    if (affichage == nullptr || !affichage->EstAnalysee() || jeton < 0 || jeton >= affichage->DonneNbJetons())
        return false;
    int const nombre = affichage->DonneNbAnalyses(jeton);
    // The sentence was analysed again since the bubble was filled: its
    // variants are no longer those the bubble offers.
    if (nombre < 2 || nombre != nbVariantesInfobulle)
        return false;
    int const choisie = affichage->DonneNoAnalyseCourante(jeton);
    // The bubble's token must become the current detection before the choice, because
    // ChoisisVariante acts on the current detection and not on the bubble.
    if (choisie < 0 || choisie >= nombre || !RendsCouranteDetectionInfobulle())
        return false;
    // Passing an end lands on the opposite end instead of carrying the remainder. With three
    // variants, 2 plus 1 gives 0 and 0 minus 1 gives 2; with four, 3 plus 2 gives 0, not 1.
    int suivante = 0;
    if (pas >= 1)
        suivante = choisie + pas >= nombre ? 0 : choisie + pas;
    else
        suivante = choisie + pas < 0 ? nombre - 1 : choisie + pas;
    ChoisisVariante(suivante);
    return true;
}

void CtrlCorrecteur::ChoixMultipleModifiay(ElementLDD *element, int variante, bool sansCorriger)
{
    // The row may stand for others, so the display and token are taken from its representative.
    ElementLDD *representant = element != nullptr ? element->DonneRepresentant() : nullptr;
    Affichage *affichage = representant != nullptr ? representant->DonneAffichage() : nullptr;
    if (affichage == nullptr || affichage->rangAffiche < 0 ||
        static_cast<uint64_t>(affichage->rangAffiche) >= affichagesAffiches.Taille() ||
        affichagesAffiches[static_cast<uint64_t>(affichage->rangAffiche)] != affichage)
        return;
    int const jeton = representant->DonnePosition();
    if (jeton < 0 || jeton >= affichage->DonneNbJetons())
        return;
    // As for the bubble, the display is made current before the token, and the token before the
    // variant.
    curseurAffichageCourant.position = affichage->rangAffiche + 1;
    SelectionneItem(jeton, false, false, false, false, false, true);
    ChoisisVariante(variante);
    // The correction does not depend on the variant having changed: picking the one already in
    // force still corrects.
    if (!sansCorriger)
        AppliqueCommande(3, false, cmdCorriger);
}

// ---- Links ----

InterfaceRovavo *CtrlCorrecteur::DonneInterfaceLexicale() const
{
    // The controller's own interface comes first; the corrector's serves when it has none, and the
    // result can be null.
    if (rovavo != nullptr)
        return rovavo;
    return ctrlCorr != nullptr ? ctrlCorr->DonneInterfaceRovavo() : nullptr;
}

void CtrlCorrecteur::OuvreDictionnairesSurLien(int lien, eLangue langue)
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    // Definition and locution links open work 17; every other link that reaches this point opens
    // 13.
    int const ouvrage =
        lien == ArborescenceGuide::LienDicoDef() || lien == ArborescenceGuide::LienDicoLoc() ? 17 : 13;
    // Stays empty when the bubble has no usable token; the dictionaries then open without a word.
    UniChaine mot;
    Affichage *affichage = infobulle != nullptr ? infobulle->DonneAffichage() : nullptr;
    int const jeton = infobulle != nullptr ? infobulle->DonneNoJeton() : -1;
    if (affichage != nullptr && (affichage->DonneEtats() & Affichage::kEnDestruction) == 0 && jeton >= 0 &&
        jeton < affichage->DonneNbJetons()) {
        // The item may cover several tokens. Both bounds start at the bubble's token, and the text
        // looked up runs from the first to the last.
        int premier = jeton, dernier = jeton;
        affichage->DonneEtendueItem(jeton, premier, dernier);
        mot = affichage->DonneTexteJetons(premier, dernier);
        // The token's own language wins over the link's when it is French or English, so the word
        // is looked up in the language it is written in.
        if (eLangue const langueJeton = affichage->DonneLangueJeton(jeton); EstLangueDeLien(langueJeton))
            langue = langueJeton;
    }
    appli->OuvreDictionnaires(ouvrage, mot, DonneEnveloppeTexteur(), UniChaine(), 0, UniChaine(), langue);
}

void CtrlCorrecteur::OuvreLienInfobulle(int64_t valeur)
{
    StChangementPrisme garde(*this);
    auto const langue = static_cast<eLangue>(static_cast<int32_t>(valeur >> 32));
    // The low half goes through an unsigned type and back to signed so that negative numbers
    // survive: 0xFFFFFFFF becomes -1.
    auto const numero = static_cast<int32_t>(static_cast<uint32_t>(valeur & 0xffffffff));
    if (!EstLangueDeLien(langue) || numero == ArborescenceGuide::ArticleInvalide())
        return;
    if (ArborescenceGuide::EstLienDico(numero)) {
        // Only the links the guides know name a work.
        if (ArborescenceGuide::NomOuvrageSelonLienDico(numero).EstVide())
            return;
        OuvreDictionnairesSurLien(numero, langue);
        return;
    }
    // What is not a dictionary link is treated as an article, whose number is checked there.
    OuvreArticleGuides(valeur);
}

void CtrlCorrecteur::OuvreArticleGuides(int64_t valeur)
{
    Appli *appli = Appli::Instance();
    auto const langue = static_cast<eLangue>(static_cast<int32_t>(valeur >> 32));
    auto const numero = static_cast<int32_t>(static_cast<uint32_t>(valeur & 0xffffffff));
    // The packed article keeps 30 bits of number: a larger one, or a
    // negative one (a dictionary link, the personal alerts), is no article.
    if (appli == nullptr || !EstLangueDeLien(langue) || numero <= 0 || numero >= (1 << 30))
        return;
    // A number the language's guides do not hold opens nothing; without a
    // guide tree loaded the guides window is left to decide.
    if (contextePerso != nullptr && ArborescenceGuide::DonneArborescence(langue) != nullptr &&
        ArborescenceGuide::DonneNoeudGuide(*contextePerso, IdArticle(langue, numero)) == nullptr)
        return;
    appli->OuvreGuidesSurArticle(IdArticle(langue, numero).Encode(), 4, UniChaine());
}

// The target is sought in order: the rephrasing settings, the setting named by the key, then, with
// a detection current, the setting behind it.
void CtrlCorrecteur::OuvreReglageDeLien(eLangue langue, UniChaine const &cle)
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr || contextePerso == nullptr)
        return;
    // On a sentence that may be rephrased, the link leads to the rephrasing
    // settings, whatever key it names.
    if (OuvreReglageReformulationDeLien())
        return;
    Reglage *trouve = cle.EstVide() ? nullptr
                                    : contextePerso->DonneReglagesLinguistiques().DonneReglage(
                                          cle, kAccesReglagesLinguistiques);
    // Preferences open on the panel that holds the setting, or on the setting itself when it has
    // no panel.
    auto const panneau = [](Reglage const *reglage) {
        Reglage const *p = reglage != nullptr ? reglage->DonnePanneau() : nullptr;
        return p != nullptr ? p : reglage;
    };
    Affichage *courant = DonneAffichageCourant();
    bool const surDetection = detectionCourante && !ruptureCourante && courant != nullptr;
    if (!surDetection) {
        // Away from a detection the key alone can name a setting, and the link's language is used.
        // An unknown key opens nothing.
        if (trouve != nullptr)
            appli->OuvrePreferencesSurReglage(panneau(trouve), static_cast<int>(langue));
        return;
    }
    // On a detection its token's language replaces the link's, with the main language when the
    // token is neither French nor English.
    eLangue langueDetection = courant->DonneLangueJeton(indiceDetectionCourante);
    if (!EstLangueDeLien(langueDetection))
        langueDetection = languePrincipale;
    if (trouve != nullptr) {
        appli->OuvrePreferencesSurReglage(panneau(trouve), static_cast<int>(langueDetection));
        return;
    }
    // A key that names no setting: the setting behind the current detection.
    for (Detection *d : DonneDetectionsCourantes()) {
        IdReglage const id = d->DonneIdReglage();
        // An identifier whose three low bits are all zero is skipped: a word of 8 is passed over,
        // while 9 is looked up. The first detection with a known setting ends the search.
        if ((id.DonneMot() & 0x7u) == 0)
            continue;
        if (Reglage const *reglage = contextePerso->DonneReglagesLinguistiques().DonneReglage(id)) {
            appli->OuvrePreferencesSurReglage(panneau(reglage), static_cast<int>(langueDetection));
            return;
        }
    }
}

void CtrlCorrecteur::TraiteUrlInfobulle(int genre, ParametresLien const &parametres)
{
    switch (genre) {
    case kQorvinfobulleAfficherDicosSelonFragment: {
        std::optional<UniChaine> const fragment = Parametre(parametres, kNomParamFragmentEncoday);
        Appli *appli = Appli::Instance();
        InterfaceRovavo *lexique = DonneInterfaceLexicale();
        if (!fragment || fragment->EstVide() || lexique == nullptr || appli == nullptr)
            return;
        StChangementPrisme garde(*this);
        UniChaine texte;
        // The word result is owned here and freed on every return. The call can also fill the
        // text, whose absence is made up for by the canonical form.
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            lexique->MotResultatAvecFragmentEncoday(*fragment, &texte, false, false));
        if (mot == nullptr)
            return;
        if (texte.EstVide())
            texte = mot->FormeCanonique();
        if (texte.EstVide())
            return;
        // Work 17 is the default, also for a missing or unknown name; conjugation and synonym
        // names switch to 13.
        int ouvrage = 17;
        if (std::optional<UniChaine> const nom = Parametre(parametres, kNomParamOuvrage)) {
            int const lien = ArborescenceGuide::LienDicoSelonNomOuvrage(nbk::ChaineN(static_cast<QString>(*nom)));
            if (lien == ArborescenceGuide::LienDicoConj() || lien == ArborescenceGuide::LienDicoSyns())
                ouvrage = 13;
        }
        eLangue langue = eLangue::Invalide;
        InterfaceRovavo::DonneLanguePourFragmentEncoday(*fragment, langue);
        appli->OuvreDictionnaires(ouvrage, texte, DonneEnveloppeTexteur(), UniChaine(), 0, UniChaine(), langue);
        return;
    }
    case kQorvinfobulleAfficherDicosSelonMotCourant: {
        eLangue const langue = LangueDeParametre(parametres);
        std::optional<UniChaine> const nom = Parametre(parametres, kNomParamOuvrage);
        if (langue == eLangue::Invalide || !nom)
            return;
        int const lien = ArborescenceGuide::LienDicoSelonNomOuvrage(nbk::ChaineN(static_cast<QString>(*nom)));
        // Zero means the name matches no work. The link then takes the same path as a dictionary
        // link in the guides, which uses the bubble's word.
        if (lien != 0)
            OuvreLienInfobulle(ValeurLienInfobulle(langue, lien));
        return;
    }
    case kQorvinfobulleAfficherGuides: {
        eLangue const langue = LangueDeParametre(parametres);
        std::optional<UniChaine> const texte = Parametre(parametres, kNomParamIdArticle);
        std::optional<int32_t> const numero = texte ? EntierDeParametre(*texte) : std::nullopt;
        // Dictionary links have their own kind of URL: here only articles.
        if (langue == eLangue::Invalide || !numero || *numero <= 0)
            return;
        OuvreLienInfobulle(ValeurLienInfobulle(langue, *numero));
        return;
    }
    case kQorvinfobulleAfficherReglages: {
        std::optional<UniChaine> const cle = Parametre(parametres, kNomParamReglage);
        // A missing key stops here, but an empty one goes on: it names no setting, and the current
        // detection can still supply one.
        if (!cle)
            return;
        eLangue langue = LangueDeParametre(parametres);
        if (langue == eLangue::Invalide)
            langue = languePrincipale;
        OuvreReglageDeLien(langue, *cle);
        return;
    }
    case kQorvinfobulleAfficherAlertesPerso: {
        std::optional<UniChaine> const regle = Parametre(parametres, kNomParamIdentAlertePerso);
        std::optional<UniChaine> const dico = Parametre(parametres, kNomParamIdentDico);
        Appli *appli = Appli::Instance();
        // The rule must be named, while the dictionary identifier may be empty as long as it is
        // present.
        if (!regle || !dico || regle->EstVide() || appli == nullptr)
            return;
        appli->AfficheRegleAlertePerso(*regle, *dico);
        return;
    }
    case kQorvinfobulleAfficherLienURL: {
        std::optional<UniChaine> const adresse = Parametre(parametres, kNomParamUrlExterne);
        if (!adresse)
            return;
        if (!EstAdresseWebOuvrable(*adresse)) {
            // Never the address itself: it came from a page, and may be long.
            qCWarning(lcLiensInfobulle) << "bubble link not opened: only http and https addresses with a host open";
            return;
        }
        LanceUnURL(*ContexteLocalisationQuorvel(), Traductions::DonneLocalePourApplicationCourante(), *adresse);
        return;
    }
    case kQorvinfobulleJouerPrononciation:
        // The file address is read and kept to the bubble: nothing opens.
        (void)Parametre(parametres, kNomParamUrlFichier);
        return;
    default:
        return;
    }
}
