// The ready-made records of the statistics prisms' panels (sizes, writing
// performance, languages, etymology, words, groupings, reading times): the
// panels count nothing themselves and ask for these whenever they refresh.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include <QStringList>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// The model comes from the catalogue with its singular or plural form already chosen; valeur,
// already formatted for the locale, is the single entry of the list and takes the place of {1}.
UniChaine Remplis(std::string const &modele, UniChaine const &valeur)
{
    return UniChaine(RemplaceParametresNumerotes(QString::fromStdString(modele), QStringList{QString(valeur)}));
}

// A count for the catalogue's choice of form: never below 0.
uint64_t Compte(int64_t n) { return n < 0 ? 0 : static_cast<uint64_t>(n); }

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647, where a plain cast could
// turn a huge count negative.
int32_t Borne32(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

} // namespace

// In a multi-document check the totals also hold the sentences of the documents that are not
// shown, so the count must come from affichages; with the shown list alone the ratios per sentence
// would come out too high. It can be 0, and both callers test for that before dividing.
int32_t CtrlCorrecteur::DonneNbPhrasesStatistiques() const
{
    return static_cast<int32_t>(estMultiDocument ? affichages.Taille() : affichagesAffiches.Taille());
}

// ---- Sizes ----

void CtrlCorrecteur::DonneStatistiquesTaille(TextesTaille &t) const
{
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    int32_t const p = statsTotales.nbParagraphes;
    int32_t const n = DonneNbPhrasesStatistiques();
    int32_t const w = Borne32(statistiquesTotaux.nbMots);
    int32_t const c0 = Borne32(statistiquesTotaux.nbCaracteresSansBlancs);
    int32_t const c = Borne32(statistiquesTotaux.nbCaracteres);

    // Each ratio has its own guard, so an empty text gives 0.0 and no division by zero. The casts
    // keep the fraction: 7 sentences in 2 paragraphs give 3.5, where integer division would give
    // 3.
    float const phrasesParParagraphe = p <= 0 ? 0.0f : static_cast<float>(n) / static_cast<float>(p);
    float const motsParPhrase = n < 1 ? 0.0f : static_cast<float>(w) / static_cast<float>(n);
    float const caracteresParMot = w == 0 ? 0.0f : static_cast<float>(c0) / static_cast<float>(w);

    auto const entier = [locale](int32_t v) { return UniChaine::DonneNombreFormatay(locale, static_cast<int>(v)); };
    auto const decimal = [locale](float v) {
        return UniChaine::DonneNombreFormatay(locale, static_cast<double>(v), 1, false);
    };
    t.texteParagraphes = entier(p);
    t.textePhrases = entier(n);
    t.texteMots = entier(w);
    t.texteCaracteresSansEspaces = entier(c0);
    t.texteCaracteres = entier(c);
    t.textePhrasesParParagraphe = decimal(phrasesParParagraphe);
    t.texteMotsParPhrase = decimal(motsParPhrase);
    t.texteCaracteresParMot = decimal(caracteresParMot);

    // The count chooses between the two forms and is not written in the label; the figure stands
    // in its own field of the record. The French texts are themselves what the catalogue is asked
    // for, so rewording one here changes the lookup.
    auto const libelle = [&](std::string_view singulier, std::string_view pluriel, std::string_view commentaire,
                             uint64_t nombre) {
        return UniChaine(
            QString::fromStdString(contexte.DonneChaine(singulier, pluriel, commentaire, "Quorvel", nombre, locale)));
    };
    // These two go to the catalogue as the commentary that accompanies a pair of forms. They are
    // not put in the panel's texts.
    constexpr std::string_view kSingPlur = "Version avec traduction sing/plur";
    constexpr std::string_view kAvecPluriel = "Version avec pluriel";
    t.libelleParagraphes = libelle("paragraphe", "paragraphes", kSingPlur, Compte(p));
    t.libellePhrases = libelle("phrase", "phrases", kSingPlur, Compte(n));
    t.libelleMots = libelle("mot", "mots", kSingPlur, Compte(w));
    t.libelleCaracteresSansEspaces =
        libelle("caractère (sans espaces)", "caractères (sans espaces)", kSingPlur, Compte(c0));
    t.libelleCaracteres = libelle("caractère (avec espaces)", "caractères (avec espaces)", kSingPlur, Compte(c));
    // The form follows the whole part of the ratio: 1.9 sentences a paragraph is passed as 1 and
    // 0.5 as 0, although the figure beside the label keeps its decimal.
    t.libellePhrasesParParagraphe = libelle("phrase par paragraphe", "phrases par paragraphe", std::string_view(),
                                            Compte(static_cast<int64_t>(phrasesParParagraphe)));
    t.libelleMotsParPhrase =
        libelle("mot par phrase", "mots par phrase", kAvecPluriel, Compte(static_cast<int64_t>(motsParPhrase)));
    t.libelleCaracteresParMot =
        libelle("caractère par mot", "caractères par mot", kAvecPluriel, Compte(static_cast<int64_t>(caracteresParMot)));

    auto const traduis = [&](std::string_view texte) {
        return UniChaine(QString::fromStdString(contexte.DonneChaine(texte, std::string_view(), "Quorvel", locale)));
    };
    t.libelleEnSilence = traduis("En silence\u00a0:");
    t.libelleAHauteVoix = traduis("À haute voix\u00a0:");
    // Compte comes first because the duration is handed over unsigned: a negative time would
    // otherwise become an enormous one.
    FormateDuree(t.texteTempsEnSilence, Compte(statistiquesTotaux.tempsDeLectureEnSilence));
    FormateDuree(t.texteTempsAHauteVoix, Compte(statistiquesTotaux.tempsDeLectureAHauteVoix));

    // The plain numbers are the same bounded values the texts were made from, so a reader of the
    // record finds both in agreement.
    t.nbParagraphes = p;
    t.nbPhrases = n;
    t.nbMots = w;
    t.nbCaracteresSansEspaces = c0;
    t.nbCaracteres = c;
}

// ---- Writing performance ----

void CtrlCorrecteur::DonneStatistiquesPerformance(TextesPerformance &t) const
{
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    int32_t const e = statsTotales.nbErreursNonIgnorees;
    int64_t const w = statistiquesTotaux.nbMots;
    int32_t const n = DonneNbPhrasesStatistiques();
    // The number that chooses the form and the text that replaces {1} are passed separately,
    // because they may differ: an average of 1.5 is shown as such but asks for the form of 2.
    auto const pluriel = [&](std::string_view singulier, std::string_view pluriel, uint64_t nombre,
                             UniChaine const &valeur) {
        return Remplis(contexte.DonneChaine(singulier, pluriel, std::string_view(), "Quorvel", nombre, locale), valeur);
    };
    auto const entier = [locale](int64_t v) { return UniChaine::DonneNombreFormatay(locale, static_cast<int>(Borne32(v))); };

    // The tests on w and n protect the divisions below. A text with no errors, no words or no
    // shown sentence goes to the other branch and gets the best mark.
    if (e > 0 && w > 0 && !affichagesAffiches.EstVide() && n > 0) {
        // Made once and used as the head of two texts: with 3 errors in 120 words the first reads
        // "3 erreurs/120 mots" and its colon, each half having its own plural.
        UniChaine const erreurs = pluriel("{1} erreur", "{1} erreurs", Compte(e), entier(e));
        t.texteErreursParMots =
            UniChaine(QString(erreurs) + QString(pluriel("/{1} mot\u00a0:", "/{1} mots\u00a0:", Compte(w), entier(w))));
        t.texteErreursParPhrases = UniChaine(
            QString(erreurs) + QString(pluriel("/{1} phrase\u00a0:", "/{1} phrases\u00a0:", Compte(n), entier(n))));
        // Rounded to a whole number, halves upwards: 3 errors in 120 words are 2.5 per hundred and
        // read as 3, while 1 error in 300 words reads as 0.
        long const j = std::lround(static_cast<float>(e) * 100.0f / static_cast<float>(w));
        t.texteErreursPar100Mots =
            pluriel("{1} erreur par 100\u00a0mots", "{1} erreurs par 100\u00a0mots", Compte(j), entier(j));
        // Rounded to a tenth before the form is chosen, so that the form suits the figure
        // displayed: 24 errors in 25 sentences give 0.96, shown as 1.0 and worded in the singular.
        float const q = static_cast<float>(std::lround(static_cast<float>(e) * 10.0f / static_cast<float>(n))) / 10.0f;
        // Between one and two errors a sentence the text reads as a plural.
        uint64_t const forme = q > 1.0f && q < 2.0f ? 2 : static_cast<uint64_t>(q);
        t.texteErreursParPhrase = pluriel("{1} erreur par phrase", "{1} erreurs par phrase", forme,
                                          UniChaine::DonneNombreFormatay(locale, static_cast<double>(q), 1, false));
        // The index starts from the unrounded rate, not from j, so that the mark does not jump
        // with the rounding of the text.
        double const x = static_cast<double>(e) * 100.0 / static_cast<double>(w);
        // The power exceeds 1 for a rate below 1, hence the cap: up to 1 error per 100 words the
        // index stays at 1.0. Beyond that it falls quickly at first, then slowly: about 0.66 at 2
        // errors, 0.44 at 4 and 0.125 at 32.
        t.indicePerformance = x <= 0.1 ? 1.0 : std::min(1.0, std::pow(x, -0.6));
    } else {
        t.texteErreursParMots = UniChaine(
            QString::fromStdString(contexte.DonneChaine("Aucune erreur", std::string_view(), "Quorvel", locale)));
        // The three other texts are emptied because the caller's record may still hold those of an
        // earlier refresh.
        t.texteErreursPar100Mots = UniChaine();
        t.texteErreursParPhrases = UniChaine();
        t.texteErreursParPhrase = UniChaine();
        t.indicePerformance = 1.0;
    }
    // Turns the index into a level from 1 to 5. An index of 1.0 gives 4.7, so 5; 0.66 gives just
    // under 3, so 3; 0.125 gives 0.325, so 1. The clamp keeps 1 as the floor when the index nears
    // 0 and the ceiling would be 0.
    t.niveau = std::clamp(static_cast<int32_t>(std::ceil(5.0 * t.indicePerformance - 0.3)), 1, 5);
}

// ---- Languages and etymology ----

UniChaine CtrlCorrecteur::DonneTextePartLangue(double part) const
{
    // The share arrives as a percentage from 0 to 100, whereas the formatter takes a fraction,
    // hence the division by 100 at the end.
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    auto const pourcentage = [&](double fraction) {
        return UniChaine::DonnePourcentageFormatay(contexte, locale, fraction, 1, false);
    };
    // A share the engine could not compute reads as none.
    if (!std::isfinite(part))
        part = 0.0;
    // Counted in tenths of a percent, the precision shown, to catch shares that rounding would
    // misstate: 0.04 gives 0 and reads "< 0.1%" instead of nothing, and 99.96 gives 1000 and reads
    // "> 99.9%" instead of the whole. Exact 0 and 100 pass through unchanged.
    long const dixiemes = std::lround(part * 10.0);
    if (dixiemes == 0 && part > 0.0)
        return UniChaine(QStringLiteral("< ") + QString(pourcentage(0.001)));
    if (dixiemes == 1000 && part < 100.0)
        return UniChaine(QStringLiteral("> ") + QString(pourcentage(0.999)));
    return pourcentage(part / 100.0);
}

void CtrlCorrecteur::DonneRepartitionLangues(std::vector<EntreeLangue> &entrees) const
{
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    std::vector<double> const parts =
        ctrlCorr != nullptr ? ctrlCorr->DonnePourcentagesLangues(std::nullopt) : std::vector<double>();
    // The engine's shares are indexed by language code, and index 0 is not read. With no engine,
    // or a vector too short, the share is 0, so the three languages get their entries in any case.
    for (int code = 1; code <= 3; ++code) {
        double a = static_cast<std::size_t>(code) < parts.size() ? parts[static_cast<std::size_t>(code)] : 0.0;
        // Done here as well as in DonneTextePartLangue because the number itself is stored and
        // sorted on: a NaN would break the ordering that the sort relies on.
        if (!std::isfinite(a))
            a = 0.0;
        auto const langue = static_cast<eLangue>(code);
        entrees.push_back({code, UniChaine(Localiser(NomLangue::ChaineLongue(langue), contexte, locale)), a,
                           DonneTextePartLangue(a)});
    }
    // Highest share first; the stable sort leaves equal shares in code order, so shares of 0, 70
    // and 0 come out as codes 2, 1, 3. Entries the caller had already put in the vector are sorted
    // along with the new ones.
    std::stable_sort(entrees.begin(), entrees.end(),
                     [](EntreeLangue const &x, EntreeLangue const &y) { return x.pourcentage > y.pourcentage; });
}

void CtrlCorrecteur::DonneOriginesEtymologie(std::map<uint8_t, int32_t> &origines) const
{
    origines.clear();
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        return;
    // Slot 0 holds the French origins and slot 1 the English ones. For another language the
    // function has already returned, with the map emptied.
    for (auto const &entree : statsTotales.originesEtymologie[langue == eLangue::Francais ? 0 : 1])
        origines[entree.first] += entree.second;
}

// ---- Words ----

void CtrlCorrecteur::DonneMotsPrismeMots(std::vector<EntreeMotPrisme> &entrees)
{
    entrees.clear();
    entrees.reserve(statsTotales.motsPrismeMots.Taille());
    for (auto const &[cle, nombre] : statsTotales.motsPrismeMots) {
        if (nombre == 0 || cle.EstNul())
            continue;
        // The objects are kept from one refresh to the next, so a word already met does not have
        // its object created again. This cache is why the method is not const.
        auto trouve = objetsMotsPrisme.find(cle);
        if (trouve == objetsMotsPrisme.end()) {
            std::shared_ptr<BornePrisme> objet;
            if (ctrlCorr != nullptr)
                objet.reset(ctrlCorr->CreeBornePrismePourMot(*cle.PreteMot()));
            // An empty pointer is stored too: a word for which no object could be made is skipped
            // below and not asked for again while its entry remains.
            trouve = objetsMotsPrisme.emplace(cle, std::move(objet)).first;
        }
        std::shared_ptr<BornePrisme> const &objet = trouve->second;
        if (!objet)
            continue;
        // The search is applied after the cache, on the object's own text, so changing the search
        // filters the words again without creating their objects anew.
        if (!texteRecherche.EstVide() &&
            !UniChaine(objet->DonneInfoSuppl()).Contient(texteRecherche, UniChaine::kMalgrayCasse))
            continue;
        entrees.push_back({objet, nombre, cle});
    }
}

// ---- Groupings ----

void CtrlCorrecteur::DonneLignesRegroupements(std::vector<LigneRegroupement> &lignes, Filtre const *prisme) const
{
    // Marks where this call's rows begin: rows already in the caller's list are left alone and not
    // expanded. The second level is gathered apart, so the result has all the new first-level
    // rows, then their children, in the same order. A first-level grouping dropped for having no
    // count does not have its children looked at.
    std::size_t const debut = lignes.size();
    AjouteLignesRegroupementsNiveau1(lignes, prisme);
    std::vector<LigneRegroupement> second;
    for (std::size_t i = debut, fin = lignes.size(); i < fin; ++i)
        AjouteLignesRegroupementsNiveau2(second, lignes[i].filtre);
    lignes.insert(lignes.end(), second.begin(), second.end());
}

void CtrlCorrecteur::AjouteLignesRegroupementsNiveau1(std::vector<LigneRegroupement> &lignes,
                                                      Filtre const *prisme) const
{
    if (prisme == nullptr)
        return;
    bool const erreurs = prisme->EstRegroupementErreurs();
    if (!erreurs && !prisme->EstRegroupementAlertes())
        return;
    // The prism only tells errors from alerts; the rows come from the children of the matching
    // root for the current language, and errors win if the prism were both.
    Filtre const *parent =
        erreurs ? Prisme::FiltreRegroupementsErreurs(langue) : Prisme::FiltreRegroupementsAlertes(langue);
    if (parent == nullptr)
        return;
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    for (unsigned int i = 0, n = parent->NbEnfants(); i < n; ++i) {
        Filtre const *enfant = parent->EnfantALIndex(i);
        if (enfant == nullptr)
            continue;
        CompteursFiltre const &c = statsTotales.compteursParFiltre.ValeurPour(enfant);
        // A personal grouping has its pending count put in a separate field. The other field stays
        // at zero, so the sums below can add both without counting anything twice.
        bool const perso = enfant->EstRegroupementAlertesPerso();
        LigneRegroupement ligne;
        if (erreurs) {
            (perso ? ligne.erreursPersoATraiter : ligne.erreursATraiter) = c.aTraiter;
            ligne.erreursCorrigees = c.corrigees;
            ligne.erreursIgnorees = c.ignorees;
            if (ligne.erreursATraiter + ligne.erreursPersoATraiter + ligne.erreursCorrigees + ligne.erreursIgnorees == 0)
                continue;
        } else {
            (perso ? ligne.alertesPersoATraiter : ligne.alertesATraiter) = c.aTraiter;
            ligne.alertesIgnorees = c.ignorees;
            if (ligne.alertesATraiter + ligne.alertesPersoATraiter + ligne.alertesIgnorees == 0)
                continue;
        }
        ligne.nom = UniChaine(Localiser(enfant->DonneChaine(), contexte, locale));
        ligne.explication = UniChaine(Localiser(enfant->DonneExplication(), contexte, locale));
        ligne.filtre = enfant;
        lignes.push_back(std::move(ligne));
    }
}

void CtrlCorrecteur::AjouteLignesRegroupementsNiveau2(std::vector<LigneRegroupement> &lignes, Filtre const *f) const
{
    if (f == nullptr)
        return;
    // The record to read is the totals, unless a multi-document check is asked for the current
    // document alone. A document with no record yet reads the shared empty one: find is used
    // because this const method cannot add an entry, and the static keeps the pointer valid after
    // the block.
    sStats const *lu = &statsTotales;
    if (estMultiDocument && statsDocumentCourant) {
        auto const it = statsParDocument.find(documentCourant);
        static sStats const vide;
        lu = it != statsParDocument.end() ? &it->second : &vide;
    }
    Filtre const *erreurs = Prisme::FiltreRegroupementsErreurs(langue);
    Filtre const *alertes = Prisme::FiltreRegroupementsAlertes(langue);
    // The side is found from the filter's ancestry, since a first-level row's filter is a
    // descendant of one of the two roots. A filter under neither root adds no row.
    bool const deErreurs = erreurs != nullptr && f->DescendantDeOuEgal(erreurs);
    if (!deErreurs && (alertes == nullptr || !f->DescendantDeOuEgal(alertes)))
        return;
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    for (unsigned int i = 0, n = f->NbEnfants(); i < n; ++i) {
        Filtre const *enfant = f->EnfantALIndex(i);
        // Unlike the first level, a child that is not active for the current language is passed
        // over, whatever its counts.
        if (enfant == nullptr || !enfant->ActifPourLangue(langue))
            continue;
        CompteursFiltre const &lus = lu->compteursParFiltre.ValeurPour(enfant);
        LigneRegroupement ligne;
        if (deErreurs) {
            ligne.erreursATraiter = statsTotales.compteursParFiltre.ValeurPour(enfant).aTraiter;
            ligne.erreursCorrigees = lus.corrigees;
            ligne.erreursIgnorees = lus.ignorees;
            if (ligne.erreursATraiter == 0 && ligne.erreursCorrigees == 0 && ligne.erreursIgnorees == 0)
                continue;
        } else {
            ligne.alertesATraiter = lus.aTraiter;
            ligne.alertesIgnorees = lus.ignorees;
            if (ligne.alertesATraiter + ligne.alertesIgnorees == 0)
                continue;
        }
        ligne.nom = UniChaine(Localiser(enfant->DonneChaine(), contexte, locale));
        ligne.explication = UniChaine(Localiser(enfant->DonneExplication(), contexte, locale));
        ligne.filtre = enfant;
        lignes.push_back(std::move(ligne));
    }
}

// ---- Reading times ----

void CtrlCorrecteur::DonneStatistiquesTemps(ListeCompteursPrisme &liste)
{
    Filtre const *temps = Prisme::FiltreTemps();
    if (temps == nullptr)
        return;
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    // Rows from here on are this call's own; those already in the list keep their percentage text.
    std::size_t const debut = liste.lignes.size();
    for (unsigned int i = 0, n = temps->NbEnfants(); i < n; ++i)
        if (Filtre const *enfant = temps->EnfantALIndex(i))
            AjouteCompteurPrisme(liste, true, enfant,
                                 UniChaine(Localiser(enfant->DonneChaine(), contexte, locale)).Minusculise());
    // A second pass, because a share needs the list's total once every counter is in. A row of 3
    // in a total of 12 gives 0.25, formatted as 25%; a total of 0 gives 0 and no division.
    for (std::size_t i = debut; i < liste.lignes.size(); ++i) {
        LigneStatistiques &ligne = liste.lignes[i];
        double const fraction =
            liste.total == 0 ? 0.0 : static_cast<double>(ligne.nombre) / static_cast<double>(liste.total);
        ligne.textePourcentage = UniChaine::DonnePourcentageFormatay(contexte, locale, fraction, 1, false);
    }
}
