// The counts the prism panels, the statistics bar and the documents list
// show, their percentages and labels, the language shares of the text, the
// size panel's durations and amounts, and the words of the writing gauge.

#include <algorithm>
#include <cmath>
#include <set>

#include <QStringList>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/FenAnaDet.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/TextesFiltres.h"

namespace {

// A record that holds nothing: what a document without counts reads.
sStats const &StatsVides()
{
    // The function-local static is built on the first call and lives until the program ends, so
    // StatsDeLaVue can return a reference to it and DonneNbActivesPrisme can keep its address.
    // Being const, this one shared record keeps reading as zero for every caller.
    static sStats const vides;
    return vides;
}

// The French text written in the code is the lookup key as well as the message, so rewording a
// literal at a call site also changes what is looked up in the translations.
UniChaine Traduis(ContexteLocalisation const &contexte, DLocale locale, std::string_view texte)
{
    return UniChaine(QString::fromStdString(contexte.DonneChaine(texte, std::string_view(), std::string_view("Quorvel"), locale)));
}

// Values go in by position: the first in the list replaces {1}, the second {2}. Translators may
// therefore move the markers around, but the order of the list at the call site must not change.
UniChaine Remplis(UniChaine const &modele, QStringList const &valeurs)
{
    return UniChaine(RemplaceParametresNumerotes(QString(modele), valeurs));
}

// A prism counts as its own descendant here, so the family tests below also accept the family's
// root. A null on either side gives false, which spares the callers a check.
bool EstEnfantDe(Filtre const *prisme, Filtre const *ancetre)
{
    return prisme != nullptr && ancetre != nullptr && prisme->DescendantDeOuEgal(ancetre);
}

} // namespace

// ---- Helpers of the counts ----

DLocale CtrlCorrecteur::DonneLocaleControleur() const
{
    // The locale of the personal context wins over the application's, so labels and numbers built
    // here follow the same choice as long as they go through this method.
    return contextePerso != nullptr ? contextePerso->DonneLocale() : DonneLocaleApplication();
}

// The count is used twice: in full to choose the singular or plural message, then as formatted
// text to fill {1}. A negative count is treated as 0 in both uses.
UniChaine CtrlCorrecteur::PlurielCompte(std::string_view singulier, std::string_view pluriel, int64_t nombre) const
{
    DLocale const locale = DonneLocaleControleur();
    uint64_t const n = nombre < 0 ? 0 : static_cast<uint64_t>(nombre);
    QString const modele = QString::fromStdString(
        DonneContexteLocalisationApplication().DonneChaine(singulier, pluriel, std::string_view(), std::string_view("Quorvel"), n, locale));
    // The formatter is given an int, so the count is clamped before the cast rather than left to
    // wrap. A count of 3,000,000,000 would print as 2,147,483,647, while the plural form is still
    // chosen from the full value.
    UniChaine const nombreTexte =
        UniChaine::DonneNombreFormatay(locale, static_cast<int>(std::clamp<int64_t>(nombre, 0, INT32_MAX)));
    return UniChaine(RemplaceParametresNumerotes(modele, QStringList{QString(nombreTexte)}));
}

// Gives the record behind the current view and, through the parameter, the document it belongs to,
// or -1 for the whole text. The reference may point into statsParDocument, so it must not be kept
// across a change that removes that entry.
sStats const &CtrlCorrecteur::StatsDeLaVue(int &document) const
{
    if (estMultiDocument && statsDocumentCourant) {
        document = documentCourant;
        auto const trouve = statsParDocument.find(documentCourant);
        // A document without a record reads as empty rather than falling back on the totals, which
        // would show the whole text's counts under one document.
        return trouve != statsParDocument.end() ? trouve->second : StatsVides();
    }
    document = -1;
    return statsTotales;
}

bool CtrlCorrecteur::EstCochePourComptes(Filtre const *prisme) const
{
    if (prisme == nullptr)
        return false;
    // Looks the state up without creating it, so counting leaves the table of checked prisms as it
    // was. A prism with no stored state gets the default computed below.
    auto const trouve = etatsCochePrismes.find(prisme->DonneId());
    if (trouve != etatsCochePrismes.end())
        return trouve->second != 0;
    // The state a prism gets when it is first asked for.
    return prisme->EstReglage() || prisme->EstSectionAvecCaseACocher();
}

// Lookup only: no node is created for a prism that has none. The counting methods then report 0
// for it.
ElementLDDParent *CtrlCorrecteur::NoeudPrismeExistant(Filtre const *prisme) const
{
    if (prisme == nullptr)
        return nullptr;
    auto const trouve = noeudsPrismes.find(prisme->DonneId());
    return trouve != noeudsPrismes.end() ? trouve->second : nullptr;
}

// ---- Counts ----

int CtrlCorrecteur::niveauActualisationStats = 0;

// Picks the source of the count by the kind of prism, and the order of the tests matters: list
// nodes first, then the grouped counters, then sections, then plain detections. For grouped prisms
// it reads aTraiter, where DonneNbActivesPrisme reads total from the same record.
int CtrlCorrecteur::DonneNbPrismeDansBloc(Filtre const *prisme, sStats const &stats, int document) const
{
    if (prisme == nullptr)
        return 0;
    // These families are counted by their list nodes, so the stats argument plays no part for
    // them. The test comes before EstRegroupement, otherwise a grouping prism of these families
    // would be read from the counters instead.
    if (EstEnfantDe(prisme, Prisme::FiltreStyle()) || EstEnfantDe(prisme, Prisme::FiltreVigimel())) {
        ElementLDDParent *noeud = NoeudPrismeExistant(prisme);
        return noeud != nullptr ? noeud->DonneNbATraiter(document) : 0;
    }
    if (prisme->EstRegroupement() || prisme->EstFiltreDeCorrectionSaufStyle())
        return stats.compteursParFiltre.ValeurPour(prisme).aTraiter;
    // In one document of several, a section prism adds the document's passages to the detections
    // of its checked children. With 2 passages, a checked child at 3 and an unchecked one at 4,
    // the result is 2 + 3 = 5. Without a document, it takes the plain count at the end.
    if (prisme->ModeFiltresParSection() && estMultiDocument && document >= 0) {
        int n = 0;
        auto const passages = passagesParDocument.find(document);
        if (passages != passagesParDocument.end())
            n += static_cast<int>(passages->second.size());
        for (unsigned int i = 0; i < prisme->NbEnfants(); ++i) {
            Filtre const *enfant = prisme->EnfantALIndex(i);
            if (enfant != nullptr && EstCochePourComptes(enfant))
                n += stats.detectionsParFiltre.ValeurPour(enfant);
        }
        return n;
    }
    return stats.detectionsParFiltre.ValeurPour(prisme);
}

// The document number is read only when duDocument is true, so callers that want the totals pass
// false with -1 as a filler.
int CtrlCorrecteur::DonneNbActivesPrisme(Filtre const *prisme, bool duDocument, int document) const
{
    if (prisme == nullptr)
        return 0;
    // A pointer rather than a reference, because it may be moved to another record just below.
    sStats const *stats = &statsTotales;
    if (duDocument) {
        auto const trouve = statsParDocument.find(document);
        stats = trouve != statsParDocument.end() ? &trouve->second : &StatsVides();
    }
    if (EstEnfantDe(prisme, Prisme::FiltreStyle()) || EstEnfantDe(prisme, Prisme::FiltreVigimel())) {
        ElementLDDParent *noeud = NoeudPrismeExistant(prisme);
        return noeud != nullptr ? noeud->DonneNbActives(estMultiDocument && statsDocumentCourant ? documentCourant : -1)
                                : 0;
    }
    // The same grouped record holds two figures: total is taken here, aTraiter in
    // DonneNbPrismeDansBloc. The statistics text compares the two.
    if (prisme->EstRegroupement() || prisme->EstFiltreDeCorrectionSaufStyle())
        return stats->compteursParFiltre.ValeurPour(prisme).total;
    // Unlike DonneNbPrismeDansBloc, this sums the checked children whatever the document mode, and
    // leaves the passages out. DonneLibelleNbPrismeCourant adds them itself, so adding them here
    // would count them twice.
    if (prisme->ModeFiltresParSection()) {
        int n = 0;
        for (unsigned int i = 0; i < prisme->NbEnfants(); ++i) {
            Filtre const *enfant = prisme->EnfantALIndex(i);
            if (enfant != nullptr && EstCochePourComptes(enfant))
                n += stats->detectionsParFiltre.ValeurPour(enfant);
        }
        return n;
    }
    return stats->detectionsParFiltre.ValeurPour(prisme);
}

int CtrlCorrecteur::DonneNbDetectionsPrisme(Filtre const *prisme) const
{
    // Rephrasing prisms have no counted detections, so a fixed 1 is returned without looking at
    // the records. It should not be read as a real amount.
    if (prisme != nullptr && prisme->EstFiltreDeReformulation())
        return 1;
    int document = -1;
    // StatsDeLaVue must run before the next line, since it also sets the document number passed on
    // with the record.
    sStats const &stats = StatsDeLaVue(document);
    return DonneNbPrismeDansBloc(prisme, stats, document);
}

int CtrlCorrecteur::DonneNbPrismePourPanneau(Filtre const *prisme, bool toutLeTexte) const
{
    if (estMultiDocument && statsDocumentCourant && !toutLeTexte)
        return DonneNbActivesPrisme(prisme, true, documentCourant);
    return DonneNbActivesPrisme(prisme, false, -1);
}

int CtrlCorrecteur::DonneNbEtymologie() const
{
    // Only these two languages have an origin table: French at index 0, English at index 1. The
    // test also keeps any other language from being read as English by the conditional below.
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        return 0;
    if (originesChoisies.empty()) {
        sStats::TableParOrigine const &table = statsTotales.originesEtymologie[langue == eLangue::Francais ? 0 : 1];
        return table.ValeurPour(static_cast<uint8_t>(optionEtymologie));
    }
    // A set of intervals rather than a sum of counts, so that a word listed under several chosen
    // origins counts once. If two origins both give (4, 9) and one also gives (12, 15), the result
    // is 2.
    std::set<std::pair<int, int>> intervalles;
    for (auto const &[code, noeud] : noeudsLanguesEtymo)
        if (noeud != nullptr && originesChoisies.count(code) != 0)
            noeud->AjouteIntervalles(intervalles);
    return static_cast<int>(intervalles.size());
}

// ---- Percentages and language labels ----

void CtrlCorrecteur::DonnePourcentagePrisme(UniChaine &texte, Filtre const *prisme) const
{
    DonnePourcentageNombre(texte, prisme, DonneNbActivesPrisme(prisme, false, -1));
}

void CtrlCorrecteur::DonnePourcentageNombre(UniChaine &texte, Filtre const *prisme, int nombre) const
{
    int64_t denominateur = 0;
    // The prism itself says what its share is measured against. A null prism, or one with no
    // denominator, leaves 0, which becomes 0 % below.
    switch (prisme != nullptr ? prisme->DonneDenominateurPourPct() : kDenomPctAucun) {
    case kDenomPct1:
        denominateur = DonneNbAffichagesMontres();
        break;
    case kDenomPct2:
        denominateur = statistiquesTotaux.denominateurCategPrincipale;
        break;
    case kDenomPct3:
        denominateur = statistiquesTotaux.denominateurVerbe;
        break;
    default:
        break;
    }
    // A zero denominator, as in an empty text, gives 0 instead of a division by zero, and a
    // negative count is raised to 0. For example, 3 out of 40 gives 0.075.
    double fraction =
        denominateur <= 0 ? 0.0 : static_cast<double>(std::max(nombre, 0)) / static_cast<double>(denominateur);
    // A prism can have more occurrences than its denominator has units: 50 detections over 40
    // sentences would be 1.25, shown as the full share.
    fraction = std::min(fraction, 1.0);
    texte = UniChaine::DonnePourcentageFormatay(DonneContexteLocalisationApplication(), DonneLocaleControleur(),
                                                fraction, 1, false);
}

double CtrlCorrecteur::DonnePourcentageLangue(int code) const
{
    // The negative test must come first, since converting a negative code to size_t would give a
    // huge index. Before MetsAJourLanguesTexte has filled the table, a code past its end simply
    // reads 0.
    if (code < 0 || static_cast<size_t>(code) >= pourcentagesLangues.size())
        return 0.0;
    // A share is never shown beyond the whole text nor below nothing.
    return static_cast<double>(std::clamp<int32_t>(pourcentagesLangues[static_cast<size_t>(code)], 0, 100));
}

void CtrlCorrecteur::DonneLibelleLangue(UniChaine &texte, int code, bool court) const
{
    texte = UniChaine();
    if (code < 0 || code > 3)
        return;
    eLangue const l = static_cast<eLangue>(code);
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    // The short form is the ISO code, the long one the language's translated name. If neither
    // exists the label stays empty rather than showing a percentage with no language.
    UniChaine nom = court ? NomLangue::CodeISOMaj(l) : UniChaine(Localiser(NomLangue::ChaineLongue(l), contexte, locale));
    if (nom.EstVide())
        return;
    int const pourcentage = static_cast<int>(DonnePourcentageLangue(code));
    // The share was rounded when stored, so 99.6 counts as 100 here. When the user is offered a
    // choice of language, the percentage form is kept even at 100.
    if (pourcentage == 100 && !ChoixLangueEstOffert()) {
        //: l'argument est le nom de la langue
        texte = Remplis(Traduis(contexte, locale, "texte {1}"), {QString(nom)});
        return;
    }
    // The percentage is a translated message because spacing and sign position vary by locale. The
    // name is appended outside that message, so its place after the number is fixed.
    UniChaine const texteNombre = Remplis(Traduis(contexte, locale, "{1} %"),
                                          {QString(UniChaine::DonneNombreFormatay(locale, pourcentage))});
    texte = UniChaine(QString(texteNombre) + QLatin1Char(' ') + QString(nom));
}

std::vector<std::pair<int32_t, int32_t>> CtrlCorrecteur::DonneStatistiquesLangues(
    std::pair<int32_t, int32_t> intervalle, int32_t zone)
{
    if (ctrlCorr == nullptr)
        return {};
    // The engine reads window positions from its sentences.
    AppliqueDecalageEnAttente();
    return ctrlCorr->DonneStatistiquesLangues(zone, intervalle.first, intervalle.second, nbAffichagesTraites,
                                              static_cast<uint32_t>(languesAAfficher));
}

// ---- The current prism's count label and the statistics texts ----

void CtrlCorrecteur::DonneLibelleNbPrismeCourant(UniChaine &texte) const
{
    // Cleared first, so that each early return below leaves an empty label. Empty means there is
    // nothing to count, which differs from a label that says zero.
    texte = UniChaine();
    Filtre const *prisme = prismeCourant;
    if (prisme == nullptr)
        return;
    int document = -1;
    sStats const &stats = StatsDeLaVue(document);
    bool const parDocument = estMultiDocument && statsDocumentCourant;
    int64_t nombre = 0;
    if (prisme == Prisme::FiltreMots()) {
        // With no word chosen there is no question to answer, so the label stays empty instead of
        // reading as zero occurrences.
        if (motsChoisis.empty())
            return;
        for (sMotPourPrismeMots const &mot : motsChoisis)
            nombre += stats.motsPrismeMots.ValeurPour(mot);
    } else if (prisme == Prisme::FiltreChampsLexicaux()) {
        if (motChampsLexicaux.EstVide() && idMotsChampsLexicaux.empty())
            return;
        nombre = DonneNbActivesPrisme(prisme, parDocument, documentCourant);
    } else if (prisme == Prisme::FiltreEtymologie()) {
        if (originesChoisies.empty() && optionEtymologie == 0)
            return;
        nombre = DonneNbEtymologie();
    } else if (prisme == Prisme::FiltreCategoriesStats() || prisme == Prisme::FiltreCategories() ||
               prisme == Prisme::FiltreTailles() || prisme == Prisme::FiltrePerformances() ||
               (prisme == Prisme::FiltreLangues() && languesAffichees == 0)) {
        // These prisms show tables or sizes rather than one list of results, so they get no count.
        // The languages prism is in this group only while no language is selected for display.
        return;
    } else if (prisme->EstFiltreDeReformulation()) {
        // The rephrasing list counts its own rows; until it is bridged here
        // there is none to count.
        nombre = 0;
        texte = PlurielCompte("{1} reformulation", "{1} reformulations", nombre);
        return;
    } else {
        // Passages are kept apart from detections, so they are added to the count here. For a
        // single text they are filed under key 0; in the per-document view, under the current
        // document.
        nombre = DonneNbActivesPrisme(prisme, parDocument, documentCourant);
        int const doc = parDocument ? documentCourant : 0;
        auto const passages = passagesParDocument.find(doc);
        if (passages != passagesParDocument.end())
            nombre += static_cast<int64_t>(passages->second.size());
    }
    (void)document;
    // The noun follows the kind of prism: grouped prisms count detections, the languages prism
    // counts passages, and the rest count occurrences.
    if (prisme->EstRegroupement())
        texte = PlurielCompte("{1} détection", "{1} détections", nombre);
    else if (prisme == Prisme::FiltreLangues())
        texte = PlurielCompte("{1} passage", "{1} passages", nombre);
    else
        texte = PlurielCompte("{1} occurrence", "{1} occurrences", nombre);
}

bool CtrlCorrecteur::DonneIndiceLisibilite(UniChaine &texte, int indice)
{
    // The result tells the caller whether there is anything to show: an index with no text gives
    // false and an empty string.
    texte = DonneTexteIndiceLisibilite(indice);
    return !texte.EstVide();
}

void CtrlCorrecteur::ActualiseTextesStatistiques(bool valeurMiseAJourGroupee)
{
    bool const etaitGroupee = miseAJourGroupee;
    // The argument matters only while a grouped update is running: the flag takes that value
    // during the computation and is put back at the end. A return added in between would have to
    // restore it too.
    if (etaitGroupee)
        miseAJourGroupee = valeurMiseAJourGroupee;
    // Starts empty and is stored whole at the end. When no sentence is shown, the previous texts
    // are thus erased rather than left on screen.
    TextesStatistiques textes;
    int const nbAffiches = DonneNbAffichagesMontres();
    if (nbAffiches > 0) {
        bool const parDocument = estMultiDocument && statsDocumentCourant;
        // Sentences: the analysed count first when it differs from the shown one.
        int64_t const analysees = std::min<int64_t>(nbAffichagesTraites, static_cast<int64_t>(affichages.Taille()));
        int64_t phrases = nbAffiches;
        QString debut;
        // With 12 sentences analysed out of 40 shown, the text reads "12 / 40 phrases". Once the
        // two are equal only "40 phrases" remains. The plural follows the shown count.
        if (analysees != phrases)
            debut = QString(UniChaine::DonneNombreFormatay(DonneLocaleControleur(), static_cast<int>(analysees))) +
                    QStringLiteral(" / ");
        textes.phrases = UniChaine(debut + QString(PlurielCompte("{1} phrase", "{1} phrases", phrases)));

        int64_t mots = statistiquesTotaux.nbMots;
        int64_t caracteres = statistiquesTotaux.nbCaracteres;
        if (parDocument) {
            // A document with no measured size reads 0 words and 0 characters, so the whole text's
            // figures are not shown as its own.
            auto const trouve = statistiquesTotaux.tailleParZone.find(documentCourant);
            mots = trouve != statistiquesTotaux.tailleParZone.end() ? trouve->second.nbMots : 0;
            caracteres = trouve != statistiquesTotaux.tailleParZone.end() ? trouve->second.nbCaracteres : 0;
        }
        textes.mots = PlurielCompte("{1} mot", "{1} mots", mots);
        textes.caracteres = PlurielCompte("{1} caractère", "{1} caractères", caracteres);

        Filtre const *prisme = prismeCourant;
        bool const correction = prisme != nullptr &&
                                (EstEnfantDe(prisme, Prisme::FiltreCorrection()) ||
                                 EstEnfantDe(prisme, Prisme::FiltreStyle()) || EstEnfantDe(prisme, Prisme::FiltreVigimel()));
        if (!correction) {
            DonneLibelleNbPrismeCourant(textes.principal);
        } else {
            // The correction prism is preferred to the current one, then replaced by its main
            // filter if it has one. The bar thus gives the figure of the whole family rather than
            // of the narrower prism being viewed.
            Filtre const *base = prismeCorrection != nullptr ? prismeCorrection : prisme;
            Filtre const *principal = base->DonneFiltrePrincipal() != nullptr ? base->DonneFiltrePrincipal() : base;
            int const b = std::max(0, DonneNbActivesPrisme(principal, parDocument, documentCourant));
            // b is the full count and c the one from DonneNbDetectionsPrisme, which for grouped
            // prisms is what remains to be handled. With 10 and 3 the text reads "3 / 10
            // détections"; when they are equal, only one is shown.
            int const c = std::max(0, DonneNbDetectionsPrisme(principal));
            QString debutPrincipal;
            if (b != c)
                debutPrincipal = QString(UniChaine::DonneNombreFormatay(DonneLocaleControleur(), c)) + QStringLiteral(" / ");
            textes.principal =
                UniChaine(debutPrincipal + QString(PlurielCompte("{1} détection", "{1} détections", b)));
        }
    }
    textesStatistiques = textes;
    if (fenetre != nullptr)
        fenetre->MetsFiltreVueMultiDoc(textes.principal, textes.phrases, textes.mots, textes.caracteres);
    if (etaitGroupee)
        miseAJourGroupee = etaitGroupee;
}

UniChaine CtrlCorrecteur::DonneEnteteAnalyseDetaillee(bool drapeau)
{
    UniChaine entete;
    Affichage *affichage = DonneAffichageCourant();
    // With no current sentence, the first one shown is used. If there is none either, the header
    // stays empty.
    if (affichage == nullptr && !affichagesAffiches.EstVide())
        affichage = affichagesAffiches[0];
    if (affichage != nullptr) {
        // A fresh record filled by this single display, so the detection count covers one sentence
        // and not the text.
        sStats stats;
        affichage->IncrementeStats(stats, false);
        int const detections = Prisme::FiltreCorrLing() != nullptr
                                   ? stats.compteursParFiltre.ValeurPour(Prisme::FiltreCorrLing()).total
                                   : 0;
        // Both values go through one call to arg, which replaces the two markers in a single pass.
        // Chained calls would search the first inserted text for markers again.
        entete = UniChaine(QStringLiteral("%1, %2")
                               .arg(QString(PlurielCompte("{1} mot", "{1} mots", affichage->DonneNbMotsPhrase())),
                                    QString(PlurielCompte("{1} détection", "{1} détections", detections))));
    }
    // An empty header is sent as well, so the window does not keep the one of an earlier sentence.
    if (FenAnaDet *fen = DonneFenAnaDet())
        fen->MetsEntete(entete, drapeau);
    return entete;
}

void CtrlCorrecteur::AjouteLigneStatistiques(TableStatistiques &table, bool ajouteAuTotal, Filtre const *prisme,
                                             UniChaine const &libelle)
{
    bool const parDocument = estMultiDocument && statsDocumentCourant;
    int const nombre = DonneNbActivesPrisme(prisme, parDocument, documentCourant);
    table.lignes.push_back(
        {nombre, libelle, prisme, UniChaine::DonneNombreFormatay(DonneLocaleControleur(), nombre), UniChaine()});
    ++table.nbLignes;
    // nbLignes counts every row, while total and nbLignesComptees move together and only for rows
    // that take part in the sum. Anything computed from the total should use the second counter.
    if (ajouteAuTotal) {
        table.total += nombre;
        ++table.nbLignesComptees;
    }
}

// ---- Languages of the text ----

void CtrlCorrecteur::MetsAJourLanguePanneau()
{
    Filtre const *principal = prismePrincipal != nullptr ? prismePrincipal->DonneFiltrePrincipal() : nullptr;
    uint32_t const actives =
        contextePerso != nullptr ? contextePerso->DonnePrefsPrivees().LanguesActives() : static_cast<uint32_t>(languesActives);
    int nb = 0;
    // Each language is one bit, and it counts only if it is both active and found in the text.
    // Active 6 with present 2 gives 1; active 6 with present 14 gives 2.
    for (uint32_t bit : {1u, 2u, 4u, 8u})
        if ((actives & bit) != 0 && (languesPresentes & bit) != 0)
            ++nb;
    // A separate panel per language makes sense only if the prism splits its results by language
    // and at least two languages qualify.
    bool const parLangue = principal != nullptr && principal->ResultatsParLangue() && nb > 1;
    if (fenetre != nullptr)
        fenetre->MetsLangueDuPanneau(parLangue, static_cast<int>(languePanneau));
}

bool CtrlCorrecteur::ChangeLangueStatistiques(eLangue langue)
{
    if (langue != eLangue::Francais && langue != eLangue::Anglais && langue != eLangue::Autre)
        return false;
    if (contextePerso == nullptr || !contextePerso->DonnePrefsPrivees().LangueEstActive(langue))
        return false;
    // The parameter hides the member of the same name, so only the panel's language changes here
    // and the one used by the prisms stays. Nothing is redrawn: that is up to the caller.
    languePanneau = langue;
    return true;
}

bool CtrlCorrecteur::MetsAJourLanguesTexte()
{
    if (ctrlCorr == nullptr)
        return false;
    bool const parDocument = estMultiDocument && statsDocumentCourant;
    // An empty zone asks the engine for the shares of the whole text.
    std::optional<int32_t> const zone = parDocument ? std::optional<int32_t>(documentCourant) : std::nullopt;
    // Known once the engine measured the text, whichever document is shown
    // (an empty current document must not hold the analysis back).
    eLangue const dominante = ctrlCorr->DonneLangueDominante(std::nullopt);
    if (dominante == eLangue::Invalide)
        return false;
    // Runs the first time a language is measured. langueDominanteSuivie is set here too, so the
    // comparison that follows does not take this first value for a change of language.
    if (languePrincipale == eLangue::Invalide) {
        languePrincipale = dominante;
        languePanneau = dominante;
        // The per-language prisms (the categories panel's rows, the
        // etymology counts) follow the text's main language: nothing else
        // sets it, and without it they listed nothing.
        langue = dominante;
        langueDominanteSuivie = dominante;
    }
    // The text edited into another language (the engine measures the
    // sentences it analyses again): the prisms and the panels take it. A
    // language chosen by the panels' toggle holds until then.
    bool const langueSuivieChangee = dominante != langueDominanteSuivie;
    if (langueSuivieChangee) {
        langueDominanteSuivie = dominante;
        langue = dominante;
        languePanneau = dominante;
    }
    std::vector<double> const parts = ctrlCorr->DonnePourcentagesLangues(zone);
    std::vector<int32_t> nouveaux(4, 0);
    // Languages the engine gives no share for stay at 0, and a non-finite share becomes 0 because
    // lround has no usable result for it. Each share is rounded alone, so the sum can miss 100:
    // 49.5 and 50.5 give 50 and 51.
    for (size_t i = 0; i < 4 && i < parts.size(); ++i)
        nouveaux[i] = std::isfinite(parts[i]) ? static_cast<int32_t>(std::lround(std::clamp(parts[i], 0.0, 100.0))) : 0;
    // Compared before the old shares are overwritten, so that the bar is redrawn only when a
    // rounded figure really moved.
    bool const pourcentagesChanges = nouveaux != pourcentagesLangues;
    pourcentagesLangues = nouveaux;

    uint32_t presentes = ctrlCorr->DonneLanguesPresentes();
    uint32_t const actives =
        contextePerso != nullptr ? contextePerso->DonnePrefsPrivees().LanguesActives() : static_cast<uint32_t>(languesActives);
    // If none of the languages found is active, the main language stands in, so the mask is not
    // left without a usable bit. The shift relies on languePrincipale being valid, which the steps
    // above ensure. A language of value 2 gives the mask 4.
    if ((presentes & actives) == 0)
        presentes = 1u << static_cast<uint32_t>(languePrincipale);
    bool const languesChangees = presentes != languesPresentes;
    languesPresentes = presentes;
    if (estMultiDocument) {
        std::unordered_map<int32_t, uint32_t> parZone;
        ctrlCorr->DonneLanguesParZone(parZone);
        // Rebuilt from nothing, so documents that the engine no longer reports do not keep their
        // old languages.
        languesParDocument.clear();
        for (auto const &[z, bits] : parZone)
            languesParDocument[z] = bits;
    }
    if (pourcentagesChanges && fenetre != nullptr)
        fenetre->ActualiseBarreStats();
    if (languesChangees || langueSuivieChangee)
        MetsAJourLanguePanneau();

    // Once, with French and English both active, each text gets the other
    // language as its secondary one.
    if (!languesSecondairesPosees && conteneurTexte != nullptr && (actives & 6u) == 6u) {
        // Raised before the work, so later calls, which come with each new measure, do not set the
        // secondary languages again.
        languesSecondairesPosees = true;
        // French and English are swapped for each other. Anything else, including a document with
        // no measured language, gives Invalide.
        auto const autre = [](eLangue l) {
            return l == eLangue::Francais ? eLangue::Anglais : l == eLangue::Anglais ? eLangue::Francais : eLangue::Invalide;
        };
        if (estMultiDocument) {
            std::unordered_map<int, eLangue> secondaires;
            // Uses each document's own dominant language, since an English document among French
            // ones needs French as its secondary language.
            for (int d = 0; d < DonneNbDocumentsCorriges(); ++d)
                secondaires[d] = autre(ctrlCorr->DonneLangueDominante(d));
            conteneurTexte->MetsLangueSecondaireParZone(secondaires);
        } else {
            conteneurTexte->MetsLangueSecondaire(autre(languePrincipale));
        }
        AbonneMarqueursLangues();
        // When the analysis ended before the main language was measured, the
        // first displays were taken up without waiting for it: their passages
        // in the other language get their markers now.
        conteneurTexte->RattrapeLangueSecondaire();
    }
    // True means that the text's language is known, not that something changed in this call.
    return true;
}

void CtrlCorrecteur::BasculePourcentages()
{
    afficherPourcentages = !afficherPourcentages;
    if (Prefs *prefs = Prefs::Instance())
        prefs->SauvegardeSection(UniChaine(u"preferences"));
    // The rows' contents are the same, only their display differs, so they are marked as changed
    // before the list is refreshed.
    if (noeudCourant != nullptr) {
        std::vector<ElementLDD *> enfants;
        noeudCourant->DonneEnfantsTries(enfants);
        for (ElementLDD *enfant : enfants)
            if (enfant != nullptr)
                enfant->MarqueChange();
    }
    // A list that is not up to date is not refreshed from here.
    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
}

// ---- Durations, amounts and labels ----

void CtrlCorrecteur::FormateDuree(UniChaine &texte, uint64_t secondes) const
{
    // Only the two largest units are kept: 3725 s gives "1 h 2 min" and drops the 5 s, 125 s gives
    // "2 min 5 s", and 3600 s gives "1 h 0 min".
    uint64_t const heures = secondes / 3600;
    uint64_t const minutes = (secondes % 3600) / 60;
    if (heures > 0) {
        // Only the hours can grow large, so they alone go through the locale's number format.
        // Minutes and seconds stay below 60 and are written as plain digits.
        UniChaine const h = UniChaine::DonneNombreFormatay(
            DonneLocaleControleur(), static_cast<double>(heures), 0, true);
        texte = UniChaine(QStringLiteral("%1 h %2 min").arg(QString(h)).arg(minutes));
    } else if (minutes > 0) {
        texte = UniChaine(QStringLiteral("%1 min %2 s").arg(minutes).arg(secondes % 60));
    } else {
        texte = UniChaine(QStringLiteral("%1 s").arg(secondes % 60));
    }
}

void CtrlCorrecteur::FormateMontant(UniChaine &texte, UniChaine const &montant, UniChaine const &devise) const
{
    ContexteLocalisation const &contexte = DonneContexteLocalisationApplication();
    DLocale const locale = DonneLocaleControleur();
    // The two messages read alike in French; a message context keeps them
    // apart so that translators can order amount and currency differently
    // for a symbol ("$") and for a code ("CHF").
    std::string const modele =
        devise.Longueur() < 2
            ? contexte.DonneChaine(std::string_view("{1} {2}"), "montant et symbole monétaire", "Quorvel", locale)
            : contexte.DonneChaine(std::string_view("{1} {2}"), "montant et code monétaire", "Quorvel", locale);
    // The amount is always {1} and the currency {2}; a translation changes their order in the
    // message, not in this list. The choice above goes by length, so a symbol of two characters or
    // more uses the message for codes.
    texte = Remplis(UniChaine(QString::fromStdString(modele)), {QString(montant), QString(devise)});
}

void CtrlCorrecteur::DonneLibelleAfficherCommandes(UniChaine &texte) const
{
    texte = Traduis(DonneContexteLocalisationApplication(), DonneLocaleControleur(), "Afficher les commandes");
}

void CtrlCorrecteur::DonneLibelleStatistiquesParDocument(UniChaine &texte) const
{
    texte = Traduis(DonneContexteLocalisationApplication(), DonneLocaleControleur(), "Statistiques par document");
}

UniChaine CtrlCorrecteur::DonneMotNiveauQuorvelmetre(int niveau) const
{
    // Levels start at 1, so level 1 reads index 0 and level 5 index 4. The order must match the
    // definitions below, and a new level means changing both arrays and both range tests.
    static constexpr char const *kMots[] = {"Novice", "Eubage", "Ovate", "Maitre", "Brenmar"};
    if (niveau < 1 || niveau > 5)
        return {};
    return Traduis(DonneContexteLocalisationApplication(), DonneLocaleControleur(), kMots[niveau - 1]);
}

void CtrlCorrecteur::DonneDefinitionNiveauQuorvelmetre(UniChaine &texte, int niveau) const
{
    // Adjacent literals with no comma between them form one string, as in the third and fifth
    // definitions. A comma lost between two definitions would merge them and shift every later
    // level.
    static constexpr char const *kDefinitions[] = {
        "Personne qui débute dans une activité, sans en avoir encore l’expérience.",
        "Prêtre celte lettré, de rang intermédiaire, voué à l’observation de la nature et à l’astronomie.",
        "Prêtre celte de rang intermédiaire qui pratiquait les sciences : médecine, physique, sourcellerie, "
        "divination.",
        "Personne qui excelle dans les arts, les lettres ou les sciences.",
        "Membre de la haute caste intellectuelle des anciens peuples celtes, gardien du haut savoir, à la fois "
        "maître, médecin, philosophe, astronome, devin, juge ou prêtre.",
    };
    if (niveau < 1 || niveau > 5) {
        texte = UniChaine(u"");
        return;
    }
    texte = Traduis(DonneContexteLocalisationApplication(), DonneLocaleControleur(), kDefinitions[niveau - 1]);
}

void CtrlCorrecteur::OuvreDictionnairesSurNiveau(int niveau)
{
    UniChaine mot = DonneMotNiveauQuorvelmetre(niveau);
    // An empty word is how DonneMotNiveauQuorvelmetre reports a level outside 1 to 5, and nothing
    // is opened for it.
    if (mot.EstVide())
        return;
    // The gauge shows the word with a capital, while the dictionaries are asked for the ordinary
    // form: "Novice" becomes "novice". The change applies to the translated word.
    mot.MinusculisePremiereLettre();
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    // A standard exception raised while opening the window is turned into an alert, so it does not
    // travel up into the code that handled the click or command.
    try {
        appli->OuvreDictionnaires(17, mot, DonneEnveloppeTexteur(), UniChaine(), -1, UniChaine(),
                                  Traductions::DonneLanguePourApplicationCourante());
    } catch (std::exception const &) {
        appli->AlerteCommandeEchouee();
    }
}
