// The advanced-search result page as XML (content kind 39) and its filters
// column alone (kind 40): the container, the header and its count, the
// criteria, the lines of the current page (pages, or the compact list's
// groups), the pagination and the options the style sheet reads.

#include <algorithm>
#include <climits>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/PageRechercheAvancee.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/search/EchappementRA.h"
#include "libparlance/searchcriteria/PageResultatsRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

using namespace xmlra;

namespace {

constexpr char kCommentaireCompact[] =
    "Mode compact de la recherche avancée. Le premier argument est le nombre de résultats à afficher. Au pluriel.";
// The "{0}" is not filled in this code: GenereBaliseSeparateurEntete writes the three compact-list
// texts as attributes with the mark still in them.
constexpr ChaineLocalisable kEtAutre{
    "et {0} autre…",
    "Mode compact de la recherche avancée. Le premier argument est le nombre de résultats à afficher. Au singulier.",
    "Ling"};
constexpr ChaineLocalisable kEtAutres{"et {0} autres…", kCommentaireCompact, "Ling"};
constexpr ChaineLocalisable kReduire{"Réduire à {0} résultats", kCommentaireCompact, "Ling"};
constexpr ChaineLocalisable kEt{"et", "", "Ling"};
constexpr ChaineLocalisable kOu{"ou", "", "Ling"};

// Pages of taille lines needed for nombre lines, without overflow.
int32_t NbPages(int64_t nombre, int32_t taille)
{
    // An empty list or a page size of zero or less gives no page, which also keeps the division
    // below away from zero.
    if (nombre <= 0 || taille <= 0)
        return 0;
    // Rounds up without adding taille to nombre, a sum that could overflow. With 50 lines a page,
    // 100 lines give 99 / 50 + 1 = 2 pages and 101 give 100 / 50 + 1 = 3. The result is capped
    // before it is narrowed to 32 bits.
    return static_cast<int32_t>(std::min<int64_t>(INT_MAX, (nombre - 1) / taille + 1));
}

} // namespace

void ResultatsRechercheAvanceePriveeGenerique::AssureLimitePageCourante()
{
    // The upper bound is applied last, so with nothing to show m is 0 and the current page becomes
    // 0 as well. DonneXMLMotsSelonPage raises it back to 1 for its own computation.
    int32_t const m = NbPages(nbTotalAffiche, nbMotsParPage);
    if (pageCourante < 1)
        pageCourante = 1;
    if (pageCourante > m)
        pageCourante = m;
}

// Any operator other than 1 or 2 gives an empty text. DonneXMLCriteres tests the same two values
// before it translates the result.
ChaineLocalisable ResultatsRechercheAvancee::ChaineTraduiteOperateur(int32_t operateur)
{
    if (operateur == 1)
        return kEt;
    if (operateur == 2)
        return kOu;
    return ChaineLocalisable();
}

// The platform name decides the layout. A name that matches none of the five leaves every flag
// false and gives the large format with the default presentation and zero for the adjustments and
// scripts.
UniChaine ResultatsRechercheAvancee::DonneXML()
{
    PrefsLingPub const &prefs = contextePerso->DonnePrefs();
    XMLGenerateurOuvrageImpl const ouvrage(*contextePerso);
    UniChaine const plateforme = ouvrage.DonnePlateforme();
    bool const mac = plateforme == UniChaine(u"mac"), windows = plateforme == UniChaine(u"windows"),
               linux = plateforme == UniChaine(u"linux"), ipad = plateforme == UniChaine(u"ipad"),
               iphone = plateforme == UniChaine(u"iphone");
    bool const bureau = mac || windows || linux;
    OptionsXSL::eFormatAffichage format = OptionsXSL::kFormatLarge;
    // The compact setting matters only on the tablet: the phone is narrow whatever its value, and
    // the desktop platforms stay large.
    if (ipad)
        format = affichageCompact ? OptionsXSL::kFormatCompact : OptionsXSL::kFormatMoyen;
    else if (iphone)
        format = OptionsXSL::kFormatEtroit;
    OptionsXSL::ListeClassesCSS classes;
    if (ipad || iphone)
        classes.Ajoute(UniChaine(u"ajustementsContenu"));
    OptionsXSL::ListeReglesCSS regles;
    // Only this platform takes the font name and size from the private preferences; elsewhere the
    // rule list stays empty.
    if (mac) {
        typPoliceAffichage const police = contextePerso->DonnePrefsPrivees().DonnePoliceDictionnaires();
        regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-family"), police.nom));
        regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(
            UniChaine(u"font-size"), UniChaine(std::to_string(police.taille) + "px", UniChaine::kCodageUTF8)));
    }
    // Dark mode is deduced from the generator: any non-empty dark-mode text selects it, an empty
    // one selects the light mode.
    OptionsXSL const options(
        static_cast<int>(prefs.DonneAffichagePolice()) == 2 ? OptionsXSL::kPoliceAvenir : OptionsXSL::kPoliceReguliere,
        format, ouvrage.DonneXMLModeSombre().EstVide() ? OptionsXSL::kModeClair : OptionsXSL::kModeSombre,
        OptionsXSL::kSansEntete,
        ipad || iphone ? OptionsXSL::kPresentationNative : OptionsXSL::kPresentationDefautPrincipal,
        OptionsXSLAjustements(mac ? 4 : windows ? 1 : linux ? 2 : ipad ? 80 : iphone ? 72 : 0),
        OptionsXSLJavaScript(bureau ? 5 : (ipad || iphone) ? 2 : 0),
        OptionsXSLSupplementaires(ipad || iphone ? 16 : 0), OptionsXSLDegrades(0), classes, regles);
    return DonneXMLComplet(tcResultatsRA, options);
}

UniChaine ResultatsRechercheAvancee::DonneXMLColonneFiltre()
{
    PrefsLingPub const &prefs = contextePerso->DonnePrefs();
    XMLGenerateurOuvrageImpl const ouvrage(*contextePerso);
    UniChaine const plateforme = ouvrage.DonnePlateforme();
    bool const ipad = plateforme == UniChaine(u"ipad"), iphone = plateforme == UniChaine(u"iphone");
    OptionsXSL::ListeClassesCSS classes;
    // A tablet in compact display gets one class and a phone another. A tablet that is not compact
    // gets none, unlike in the full page, where both devices share the same class.
    if (ipad && affichageCompact)
        classes.Ajoute(UniChaine(u"ajustementsPhylactere"));
    else if (iphone)
        classes.Ajoute(UniChaine(u"ajustementsContenu"));
    // The filters column is compact on every platform and uses the secondary presentation, so it
    // does not look at the platform to choose a format as the full page does.
    OptionsXSL const options(
        static_cast<int>(prefs.DonneAffichagePolice()) == 2 ? OptionsXSL::kPoliceAvenir : OptionsXSL::kPoliceReguliere,
        OptionsXSL::kFormatCompact,
        ouvrage.DonneXMLModeSombre().EstVide() ? OptionsXSL::kModeClair : OptionsXSL::kModeSombre,
        OptionsXSL::kEnteteDefile, OptionsXSL::kPresentationDefautSecondaire,
        OptionsXSLAjustements(ipad ? 80 : iphone ? 72 : 0), OptionsXSLJavaScript(ipad || iphone ? 2 : 0),
        OptionsXSLSupplementaires(0), OptionsXSLDegrades(0), classes);
    return DonneXMLComplet(tcFiltresRA, options);
}

UniChaine ResultatsRechercheAvancee::DonneXMLPartiel(eTypeContenu type)
{
    // The two functions called below dereference the private part without a test, so the null case
    // must be stopped here. A type that is neither of the two gives an empty text.
    if (privee == nullptr)
        return UniChaine();
    if (type == tcResultatsRA)
        return DonneXMLResultatsRA();
    if (type == tcFiltresRA)
        return DonneXMLFiltresRA();
    return UniChaine();
}

UniChaine ResultatsRechercheAvancee::GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &parametres,
                                                             bool)
{
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    // Only the filters column can be asked for through a link. The test on the optional comes
    // first because the last condition reads its value.
    if (!type || privee == nullptr || DonneTypeContenuPourChaine(*type) != tcFiltresRA)
        return UniChaine();
    return DonneXMLFiltresRA();
}

UniChaine ResultatsRechercheAvancee::GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *,
                                                                       InterfaceRovavo *, ParametresLien &)
{
    return UniChaine();
}

UniChaine ResultatsRechercheAvancee::DonneXMLResultatsRA()
{
    ResultatsRechercheAvanceePriveeGenerique &p = *privee;
    UniChaine xml = DonneXMLDebutContenant(tcResultatsRA);
    // The flag is inverted on the way out: a hidden preview writes 0, a visible one 1.
    xml += UniChaine().Format(kApercu, p.masquerApercu ? 0 : 1);
    xml += DonneXMLBasculePhonetique();

    UniChaine const entete = DonneChaineEnteteRecherche();
    UniChaine const cardinalitay = EchappeAttributRA(DonneChaineCardinalitay(static_cast<uint32_t>(p.nbTotalResultat)));
    // This count is that of the valid words, while the text beside it is made from the total
    // number of results, so the two can differ. It is -1 when there is no current page or the
    // result set is marked empty.
    int const nb = p.pageCourante <= 0 || p.estVide ? -1 : static_cast<int>(p.motsValides.Taille());
    xml += UniChaine().Format(kDebutEntete, nb, &cardinalitay);
    if (!entete.EstVide()) {
        xml += kDebutChaineEntete;
        // Added without escaping because it is one of the filter descriptions, which already
        // contain markup; escaping it would show its tags as text.
        xml += entete;
        xml += kFinChaineEntete;
    }
    xml += kFinEntete;
    // The notice is written only beside words. A search stopped by the user before any word was
    // kept shows no notice here.
    if (!p.motsValides.EstVide() && p.interrompuParUtilisateur)
        xml += kInterruptionUtilisateur;

    xml += kDebutColonneFiltres;
    xml += DonneXMLCriteres();
    // Sorting, phonetics and the display switches are written only when there are words. Without
    // words, the dynamic filter alone remains, and only if the query has at least one active
    // criterion.
    if (!p.motsValides.EstVide()) {
        xml += DonneXMLTri();
        xml += DonneXMLFiltreDynamique();
        xml += DonneXMLLienChangerPhonetique();
        xml += DonneXMLMasquerAnagrammesNP();
        xml += DonneXMLMasquerApercu();
    } else if (p.requete && p.requete->PossedeAuMoinsUnCritereActif()) {
        xml += DonneXMLFiltreDynamique();
    }
    xml += kFinColonneFiltres;

    if (!p.motsValides.EstVide()) {
        xml += kDebutRechercheAvancee;
        // The words must come before the pagination: writing them brings pageCourante back within
        // its limits, and DonneXMLPagination then prints that corrected number.
        xml += DonneXMLMotsSelonPage();
        xml += DonneXMLPagination();
        xml += DonneXMLBalisesDOption();
        xml += kFinRechercheAvancee;
    }
    xml += kFinContenant;
    return xml;
}

// Writes the same column as the full page, but without looking at whether there are words: the
// sort and the switches are requested in every case. The callers have already checked that the
// private part exists.
UniChaine ResultatsRechercheAvancee::DonneXMLFiltresRA()
{
    ResultatsRechercheAvanceePriveeGenerique &p = *privee;
    UniChaine xml = DonneXMLDebutContenant(tcFiltresRA);
    xml += UniChaine().Format(kApercu, p.masquerApercu ? 0 : 1);
    xml += DonneXMLBasculePhonetique();
    xml += kDebutColonneFiltres;
    xml += DonneXMLCriteres();
    xml += DonneXMLTri();
    xml += DonneXMLFiltreDynamique();
    xml += DonneXMLLienChangerPhonetique();
    xml += DonneXMLMasquerAnagrammesNP();
    xml += DonneXMLMasquerApercu();
    xml += kFinColonneFiltres;
    xml += kFinContenant;
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneXMLDebutContenant(eTypeContenu type) const
{
    eLangue langue = privee->langue;
    // Language 0 means that no single language is set. There is then no language module, so the
    // region is the unknown one and no phonetic alphabet is added, while the language attribute
    // falls back on that of the locale.
    LibparlanceAbs *module = static_cast<int32_t>(langue) != 0 ? DonneModuleDeLangue(langue) : nullptr;
    if (static_cast<int32_t>(langue) == 0)
        langue = contextePerso->DonneLocale().Langue();
    UniChaine const attrLangue = EchappeAttributRA(XMLGenerateurOuvrageImpl::DonneAttributXMLLangue(langue));
    UniChaine const interface = EchappeAttributRA(contextePerso->DonneLocale().DonneChaineFormatISOPourXML());
    UniChaine const region =
        module != nullptr ? EchappeAttributRA(module->DonneRegionGraphies(*contextePerso)) : kRegionInconnue;
    UniChaine const typeContenu = EchappeAttributRA(DonneChaineTypeContenu(type));
    UniChaine const titre = EchappeAttributRA(DonneChaineBaliseTitre(*contextePerso, type, langue));
    // Format receives the addresses of the strings, so each escaped value is kept in a named
    // variable that lives through the call.
    UniChaine xml = UniChaine().Format(kDebutContenant, &attrLangue, &interface, &region, &kOuvrageRechercheAvancee,
                                       &typeContenu, &titre, static_cast<int>(privee->tailleTexte));
    if (module != nullptr)
        if (dicophono::UtilitairePhonetique *utilitaire = module->DonneServicesPhonetiques())
            xml += utilitaire->DonneXMLAfficherAlphabetPhonetique(*contextePerso);
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneChaineEnteteRecherche() const
{
    // A heading exists only when a single criterion is in play and it has exactly one description.
    // With two descriptions none is picked and the heading stays empty.
    if (privee->noCritereUnique == 0)
        return UniChaine();
    FiltrePourUnCritere const &filtre = privee->Filtre(static_cast<unsigned int>(privee->noCritereUnique));
    if (filtre.descriptions.Taille() != 1)
        return UniChaine();
    return filtre.descriptions[0];
}

UniChaine ResultatsRechercheAvancee::DonneChaineCardinalitay(uint32_t nombre) const
{
    // Without a current page the text is "-1", in line with the -1 that DonneXMLResultatsRA writes
    // as the count.
    if (privee->pageCourante <= 0)
        return UniChaine(u"-1");
    if (nombre == 1)
        return Localiser(*contextePerso, kUnResultat);
    std::u16string texte(UniChaine(Localiser(*contextePerso, kNResultats)).Texte());
    std::size_t const place = texte.find(u"{1}");
    // Replaces the three characters of the first "{1}" with the number written for the locale. A
    // translation without that mark is used unchanged.
    if (place != std::u16string::npos)
        texte.replace(place, 3, UniChaine::DonneNombreFormatay(contextePerso->DonneLocale(), nombre).Texte());
    return UniChaine(std::u16string_view(texte));
}

UniChaine ResultatsRechercheAvancee::DonneXMLCriteres() const
{
    ResultatsRechercheAvanceePriveeGenerique const &p = *privee;
    UniChaine operateur;
    ChaineLocalisable const texteOperateur = ChaineTraduiteOperateur(p.operateurRacine);
    // For any other root operator the string stays empty, so the attribute is still written but
    // has no value.
    if (p.operateurRacine == 1 || p.operateurRacine == 2)
        operateur = EchappeAttributRA(UniChaine(Localiser(*contextePerso, texteOperateur)).Majusculise());
    // The value comes back already escaped for an attribute, with "&amp;" between its parameters,
    // so it must not go through EchappeAttributRA on top of that.
    UniChaine const parametres = DonneCriteresPourParametresContenu(false);
    UniChaine xml = UniChaine().Format(kDebutCriteres, &operateur, &parametres);
    std::shared_ptr<CritereRechercheAvancee> const requete = p.requete;
    ContextePerso const &contexte = *contextePerso;
    // A language counts as active when the query is active for it; with no query, none does. The
    // local shared pointer keeps the query alive while the function below uses it.
    xml += XMLGenerateurOuvrageImpl::GenereLanguesActives(contexte, p.langue, [&requete, &contexte](eLangue l) {
        return requete && requete->EstActifPourLangue(contexte, l);
    });
    std::vector<FiltrePourUnCritere const *> filtres;
    // Pointers to the stored filters are sorted instead of copies. They stay valid only as long as
    // the table of filters is not changed, which this const method does not do.
    for (auto const &[n, filtre] : p.commun->filtres)
        filtres.push_back(&filtre);
    // Filters of equal rank keep the order of the table, so the page does not change from one
    // display to the next. Ranks are compared as unsigned numbers: a rank of -1 would become
    // 4294967295 and come last.
    std::stable_sort(filtres.begin(), filtres.end(), [](FiltrePourUnCritere const *a, FiltrePourUnCritere const *b) {
        return static_cast<uint32_t>(a->rang) < static_cast<uint32_t>(b->rang);
    });
    for (FiltrePourUnCritere const *filtre : filtres)
        for (UniChaine const &description : filtre->descriptions) {
            xml += kDebutCritere;
            // The description is already markup: its user text was escaped when it
            // was written, its emphasis and links are elements. This pass only
            // mends a stray "&" of the catalogue's texts: a reference stays as it is.
            xml += XMLGenerateurOuvrageImpl::EchappeChaineBrute(description, false, false, false);
            xml += kFinCritere;
        }
    xml += kFinCriteres;
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneCriteresPourParametresContenu(bool pourScript) const
{
    ResultatsRechercheAvanceePriveeGenerique const &p = *privee;
    UniChaine serialisee;
    if (p.requete) {
        // The serialiser takes references, so missing option tables are replaced by empty ones
        // instead of dereferencing a null pointer. Without a query, the criteria value is simply
        // left empty.
        ResultatsRechercheAvanceePriveeGenerique::TableOptionsRecherche const vide;
        ResultatsRechercheAvanceePriveeGenerique::TableOptionsAffichage const videAffichage;
        serialisee = p.requete->SerialiseDansChaineAvecOptions(p.optionsRecherche ? *p.optionsRecherche : vide,
                                                               p.optionsAffichage ? *p.optionsAffichage
                                                                                  : videAffichage);
    }
    // Percent encoding comes first, so that an "&" or "=" inside the query cannot be read as a
    // separator of the link; the escaping for XML is then applied to the encoded text.
    UniChaine const encodee = serialisee.DonneChaineEchappayPourcent(UniChaine(), UniChaine());
    UniChaine resultat(u"typeContenu=11&amp;criteres=");
    resultat += XMLGenerateurOuvrageImpl::EchappeChaineBrute(encodee, true, true, true);
    if (!pourScript)
        return resultat;
    std::u16string t(resultat.Texte());
    // A script needs plain "&" separators. Moving one position on after each replacement keeps the
    // new "&" from being read again, so only one level is undone: "&amp;amp;" becomes "&amp;" and
    // not "&".
    for (std::size_t pos = 0; (pos = t.find(u"&amp;", pos)) != std::u16string::npos; ++pos)
        t.replace(pos, 5, u"&");
    return UniChaine(std::u16string_view(t));
}

UniChaine ResultatsRechercheAvancee::DonneXMLMotsSelonPage()
{
    ResultatsRechercheAvanceePriveeGenerique &p = *privee;
    // Must come before the page limit is applied, since releasing filters can change what there is
    // to show.
    if (p.motsValides.EstVide())
        p.RelacheFiltresSansMot();
    p.AssureLimitePageCourante();
    // The limit gives page 0 when there is nothing to show; page 1 keeps the start of the slice
    // computed below from being negative.
    if (p.pageCourante < 1)
        p.pageCourante = 1;
    UniChaine xml(kDebutResultats);
    // With a heading criterion the page is the whole grouped list, and the current page number
    // plays no part in it.
    if (p.noCritereEntete != 0) {
        UniChaine const mobile = DonneXMLMotsSelonPageMobile();
        // The flag is tested again here because the grouped list returns an empty text when
        // stopped. Without this test the page would hold an empty result block as if it were
        // complete.
        if (delegue->interrompreBrusquement.load(std::memory_order_relaxed))
            return UniChaine();
        xml += mobile;
    } else {
        int64_t const s = p.nbMotsParPage, page = p.pageCourante;
        int64_t const n = static_cast<int64_t>(p.motsValides.Taille());
        bool const croissant = p.ordreTri == kOptionAffichageRAOrdreTriCroissant;
        // With 120 words, 50 a page and page 3, debut is 100. Ascending order writes positions 100
        // to 119 and stops at 120; descending order starts at 120 - 100 - 1 = 19, goes down to 0
        // and stops at -1.
        int64_t const debut = s * (page - 1);
        for (int64_t k = 0; k < s; ++k) {
            // Ascending: positions debut to debut + s - 1; descending: the same
            // slice counted from the end, the last position first.
            int64_t const position = croissant ? debut + k : n - debut - 1 - k;
            if (position < 0 || position >= n)
                break;
            // Tested before each line, so a stop waits for one line at most. The lines already
            // written are thrown away, not returned as a shorter page.
            if (delegue->interrompreBrusquement.load(std::memory_order_relaxed))
                return UniChaine();
            xml += p.DonneXMLUnMotResultat(p.motsValides[static_cast<uint64_t>(position)]);
        }
    }
    xml += kFinResultats;
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneXMLMotsSelonPageMobile() const
{
    ResultatsRechercheAvanceePriveeGenerique const &p = *privee;
    UniChaine xml;
    UniChaine entete;
    int groupe = 0;
    int64_t idx = 0;
    // Holds pointers into motsValides, at most six for each group, so the list must not change
    // during the loop.
    std::vector<ResultatsRechercheAvanceePriveeGenerique::Ligne const *> tampon;
    auto ecris = [&] {
        xml += GenereTitreEntete(entete);
        std::size_t montres = tampon.size();
        // A group of six is written whole, since a separator would hide just one line. From seven
        // on, only five lines are written and the separator carries the size of the group. The
        // buffer's sixth entry serves only the group of exactly six.
        if (groupe > 6 && montres == 6)
            montres = 5;
        for (std::size_t i = 0; i < montres; ++i)
            xml += p.DonneXMLUnMotResultat(*tampon[i]);
        if (groupe > 6)
            xml += GenereBaliseSeparateurEntete(groupe, idx, false);
    };
    int64_t k = 0;
    // Only neighbouring lines are compared, so the list must already be ordered by the heading
    // value: a value that comes back later opens a second group with the same heading.
    for (auto const &ligne : p.motsValides) {
        UniChaine const valeur =
            p.DonneValeurPourCritere(ligne.first, static_cast<unsigned int>(p.noCritereEntete));
        // An empty heading means that no group has been opened yet, so the first line starts one
        // without writing anything before it.
        if (entete.EstVide() || valeur == entete) {
            ++groupe;
        } else {
            // The previous group is written before its counter, buffer and heading are replaced,
            // because the lambda reads all three by reference.
            ecris();
            groupe = 1;
            tampon.clear();
        }
        // Stops moving at the sixth line of the group. For a group of nine that starts at position
        // 20, idx ends at 25, the first position after the five lines shown (20 to 24).
        if (groupe <= 6)
            idx = k;
        entete = valeur;
        if (delegue->interrompreBrusquement.load(std::memory_order_relaxed))
            return UniChaine();
        if (tampon.size() < 6)
            tampon.push_back(&ligne);
        ++k;
    }
    // The loop writes a group only when the next one begins, so the last group has to be written
    // here.
    ecris();
    return xml;
}

UniChaine ResultatsRechercheAvancee::GenereTitreEntete(UniChaine const &texte) const
{
    if (privee->noCritereEntete == 0)
        return UniChaine();
    UniChaine xml(kDebutTitreEntete);
    xml += texte;
    xml += kFinTitreEntete;
    return xml;
}

UniChaine ResultatsRechercheAvancee::GenereBaliseSeparateurEntete(int nbMots, int64_t idx, bool decroissant) const
{
    // Gives nothing outside the grouped list or for a group of five lines or fewer. The grouped
    // list calls it only above six, so this bound matters to other callers.
    if (privee->noCritereEntete == 0 || nbMots <= 5)
        return UniChaine();
    UniChaine const singulier = EchappeAttributRA(UniChaine(Localiser(*contextePerso, kEtAutre)));
    UniChaine const pluriel = EchappeAttributRA(UniChaine(Localiser(*contextePerso, kEtAutres)));
    UniChaine const reduire = EchappeAttributRA(UniChaine(Localiser(*contextePerso, kReduire)));
    return UniChaine().Format(kSeparateurEntete, decroissant ? 1 : 0, static_cast<int>(privee->noCritereEntete),
                              nbMots, 5, 50, static_cast<int>(static_cast<uint32_t>(idx)), &singulier, &pluriel,
                              &reduire);
}

// Positions are those of the stored list, whatever the sort direction, and the bounds are cut to
// that list. A stop gives an empty text, not the lines written so far.
UniChaine ResultatsRechercheAvancee::DonneXMLMotsSelonIdx(int aPartirDe, int nb) const
{
    ResultatsRechercheAvanceePriveeGenerique const &p = *privee;
    UniChaine xml;
    int64_t const n = static_cast<int64_t>(p.motsValides.Taille());
    int64_t const debut = std::max<int64_t>(0, aPartirDe);
    int64_t const fin = std::min<int64_t>(n, static_cast<int64_t>(aPartirDe) + nb - 1);
    for (int64_t position = debut; position < fin; ++position) {
        if (delegue->interrompreBrusquement.load(std::memory_order_relaxed))
            return UniChaine();
        xml += p.DonneXMLUnMotResultat(p.motsValides[static_cast<uint64_t>(position)]);
    }
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneXMLPagination() const
{
    ResultatsRechercheAvanceePriveeGenerique const &p = *privee;
    // The page count comes from the valid words and is then capped by nbPagesMax. With 120 words,
    // 50 a page and a cap of 2, it is min(2, 3) = 2. With no page, the loop below writes nothing
    // between the opening and closing tags.
    int32_t const maximum =
        std::min(p.nbPagesMax, NbPages(static_cast<int64_t>(p.motsValides.Taille()), p.nbMotsParPage));
    UniChaine xml = UniChaine().Format(kDebutPagination, static_cast<int>(p.pageCourante), static_cast<int>(maximum));
    for (int32_t page = 1; page <= maximum; ++page)
        xml += UniChaine().Format(kPage, static_cast<int>(page));
    xml += kFinPagination;
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneXMLBalisesDOption() const
{
    // Criterion 0 stands for no grouping, the same test that makes DonneXMLMotsSelonPage choose
    // between the grouped list and the numbered pages.
    if (privee->noCritereEntete == 0)
        return UniChaine();
    return UniChaine().Format(kAffichageMobile, static_cast<int>(privee->noCritereEntete));
}

UniChaine ResultatsRechercheAvancee::DonneXMLPourTempsCalcul() const
{
    ResultatsRechercheAvanceePriveeGenerique const &p = *privee;
    std::vector<TempsCalculRA> temps;
    auto duree = [](double secondes) { return UniChaine::DepuisNombre(secondes, 4); };
    temps.push_back({kTempsTotal, duree(p.tempsExecutionTotal), UniChaine()});
    temps.push_back({kTempsCalculMots, duree(p.tempsExecutionCalculMots), UniChaine()});
    // One entry for each dictionary source, in the order ExecuteRequete recorded them. The sources
    // run in parallel, so these durations can add up to more than the time given for all the
    // words.
    for (auto const &dico : p.tempsExecutionCalculMotsDicos)
        temps.push_back({kTempsCalculMotsParDicos, duree(dico.second), T(dico.first)});
    temps.push_back({kTempsCalculResultats, duree(p.tempsExecutionCalculResultats), UniChaine()});
    // The leading "::" is needed: without it the name would resolve to this method, which takes no
    // argument, and hide the free function that writes the list.
    return ::DonneXMLPourTempsCalcul(temps);
}
