// The filters of the multi-word results page: which results pass them, the
// number of results of each choice (each filter counted over the results that
// pass every other filter), the sort choices, the options block and the filter
// column with the search criteria.
//
// Filter values come back from the page's links: a value the page never offered
// is no error, it simply lets no result through (or, for the translations
// option, keeps them).

#include <string>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/constants/VocabulaireMultiMots.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;

// Callers hand in raw text, since text escaped beforehand would be escaped a second time. Labels,
// keys and option values pass through here before they are formatted into a template; counts and
// the fixed words kVrai and kFaux do not.
UniChaine Attribut(UniChaine const &valeur)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(valeur, false, true, true);
}

constexpr ChaineLocalisable kTitreTypeDeResultats("Type de résultats", "Titre de filtre dans la recherche multimot",
                                                  "Ling");
constexpr ChaineLocalisable kTitreMotsTrouves("Mots trouvés", "Titre de filtre dans la recherche multimot", "Ling");
constexpr ChaineLocalisable kDansLeContenu("dans le contenu", "Filtre dans la recherche multimot", "Ling");
constexpr ChaineLocalisable kDansLintitule("dans l’intitulé", "Filtre dans la recherche multimot", "Ling");
constexpr ChaineLocalisable kPlus("plus...", "Pour afficher plus ou moins de choix dans les filtres de la recherche "
                                  "avancée et multimots", "Ling");
constexpr ChaineLocalisable kMoins("moins...", "Pour afficher plus ou moins de choix dans les filtres de la "
                                   "recherche avancée et multimots", "Ling");
constexpr ChaineLocalisable kToutes("toutes", "Choix 'tous' dans les filtres de la recherche avancée, au féminin.",
                                    "Ling");
constexpr ChaineLocalisable kTous("tous", "Choix 'tous' dans les filtres de la recherche avancée, au masculin.",
                                  "Ling");
constexpr ChaineLocalisable kTitreOptions("Options", "", "Ling");
constexpr ChaineLocalisable kTraductions("traductions", "Étiquette d'une case à cocher dans la recherche multimot",
                                         "Ling");
constexpr ChaineLocalisable kCorrespondA("correspond à", "Étiquette de recherche multimot", "Ling");

// These two words serve both as the values of the translations option and as the selected mark of
// a choice in GenereFiltres.
UniChaine const kVrai(u"vrai");
UniChaine const kFaux(u"faux");

// The number in the interface's way of writing numbers.
UniChaine Nombre(ContextePerso const *contexte, int32_t n)
{
    // Without a context there is no interface locale to ask, so a default-built one formats the
    // number and the count still appears.
    if (!contexte)
        return UniChaine::DonneNombreFormatay(DLocale(), n);
    return UniChaine::DonneNombreFormatay(contexte->DonneLocale(), n);
}

// Percent-encoded, then made fit for an attribute.
UniChaine PourParametre(UniChaine const &texte)
{
    // The order matters: escaping first would turn an ampersand into an entity whose own
    // characters would then be percent-encoded.
    return Attribut(texte.DonneChaineEchappayPourcent(UniChaine(), UniChaine()));
}

} // namespace

// The reference points into the options table itself, so it follows later writes to that key; copy
// the value before changing it. Callers read an empty value as "nothing chosen".
UniChaine const &G::Option(UniChaine const &cle)
{
    return PreteOptionsAffichage()[cle];
}

// Stores the choice, then refilters the results and recounts the choices. The key is not checked:
// one that has no entry in the counts table is kept among the options but filters nothing.
void G::AjouteFiltreDynamique(UniChaine const &cle, UniChaine const &valeur)
{
    PreteOptionsAffichage()[cle] = valeur;
    MettreAJourResultatsValides();
}

// The key stays in the table with an empty value, which MettreAJourResultatsValides takes as a
// filter that lets everything through.
void G::EnleveFiltreDynamique(UniChaine const &cle)
{
    PreteOptionsAffichage()[cle] = UniChaine();
    MettreAJourResultatsValides();
}

// Works in three stages: create the filter entries that are missing, test each result against each
// filter while noting the separate verdicts, then recount from those verdicts. It has to run again
// after a change of options or of the order of the results, because the filtered list is a rebuilt
// copy and not a view.
void G::MettreAJourResultatsValides()
{
    ContextePerso const *contexte = DonneContextePerso();
    TableDecomptes &decomptes = PreteDecomptes();
    // An entry is created once, with its label; later passes find it and keep the choices it has
    // gathered.
    if (!decomptes.Contient(xmlmm::kOptionTypeDeResultats)) {
        DecompteFiltreMultiMots d;
        d.etiquette = Localise(kTitreTypeDeResultats);
        decomptes.Insere(xmlmm::kOptionTypeDeResultats, d);
    }
    if (!decomptes.Contient(xmlmm::kOptionMotsTrouves)) {
        DecompteFiltreMultiMots d;
        d.etiquette = Localise(kTitreMotsTrouves);
        decomptes.Insere(xmlmm::kOptionMotsTrouves, d);
    }
    // The translations option exists only when the results have translations, at least two
    // language modules are loaded, and the context's preferences do not turn translations off.
    if (ATraductions() && DonneModulesDeLangueCharges().size() >= 2 && contexte &&
        !contexte->DonnePrefs().DesactiverTraductionsDico() && !decomptes.Contient(xmlmm::kOptionAfficherTrad)) {
        DecompteFiltreMultiMots d;
        // This label is a marker, not a text to show: GenereFiltres recognises by it the entry
        // that belongs in the options block.
        d.etiquette = xmlmm::kTypeOption;
        // The entry must be in the table before the option is set. AjouteFiltreDynamique calls
        // this method again, and the nested pass skips this block only because it finds the entry;
        // otherwise the two would call each other without end.
        decomptes.Insere(xmlmm::kOptionAfficherTrad, d);
        UniChaine const actuelle = Option(xmlmm::kOptionAfficherTrad);
        // An option that came with a link is kept, so "faux" stays "faux"; only an empty one
        // becomes "vrai".
        AjouteFiltreDynamique(xmlmm::kOptionAfficherTrad, actuelle.EstVide() ? kVrai : actuelle);
    }

    std::list<ResultatMultiMots> &valides = PreteResultatsFiltres();
    // The nested pass made through AjouteFiltreDynamique may already have filled this list, so
    // without clearing it here those results would appear twice.
    valides.clear();
    // The keys and values read once: the options table does not change below.
    std::vector<std::pair<UniChaine, UniChaine>> filtres;
    for (auto const &entree : decomptes)
        filtres.emplace_back(entree.first, Option(entree.first));
    for (ResultatMultiMots &resultat : PreteResultats()) {
        bool valide = true;
        // The loop does not stop at the first refusal: RemplisDecompteDesFiltres needs the verdict
        // of each filter, even for a result that is already out.
        for (auto const &[cle, v] : filtres) {
            bool passe = true;
            if (v.EstVide()) {
                passe = true;
            } else if (cle == xmlmm::kOptionTypeDeResultats) {
                // The filter's value is the category label itself, the same text that
                // RemplisDecompteDesFiltres stores as the choice's identifier. Without a context
                // no label can be computed, so a chosen type lets nothing through.
                passe = contexte && resultat.PreteMonElement().PreteCategEtiquettePourTri(*contexte) == v;
            } else if (cle == xmlmm::kOptionMotsTrouves) {
                // The two known values split the results in two; another value matches neither
                // side and lets none through.
                passe = (v == xmlmm::kMotsTrouvesDansLeContenu && resultat.EstDansContenu()) ||
                        (v == xmlmm::kMotsTrouvesDansLentree && !resultat.EstDansContenu());
            } else if (cle == xmlmm::kOptionAfficherTrad) {
                // Only the exact word "faux" removes anything, and then only elements of type
                // ktemTraduction.
                passe = !(v == kFaux && resultat.PreteMonElement().DonneType() == ktemTraduction);
            } else {
                // No verdict is stored for a key without a branch above. The recount takes a
                // missing verdict as a refusal, so a new filter needs its own branch here as well
                // as its entry in the table.
                continue;
            }
            resultat.MetsValideSelonFiltreDynamique(cle, passe);
            valide = valide && passe;
        }
        if (valide)
            valides.push_back(resultat);
    }
    // The recount comes last because it reads the verdicts stored in the loop above.
    RemplisDecompteDesFiltres();
}

// Each filter's choices are counted over the results that the other filters accept, so a count
// tells what choosing that value would give. A result that passes the type filter but fails the
// found-words filter is counted among the found-words choices and not among the types; one that
// fails both is counted in neither.
void G::RemplisDecompteDesFiltres()
{
    ContextePerso const *contexte = DonneContextePerso();
    TableDecomptes &decomptes = PreteDecomptes();
    for (auto &entree : decomptes) {
        // Only the counts start again. etiquetteParValeur keeps the values met in earlier passes,
        // so a group that has offered two choices stays on the page when the other filters leave
        // results for just one.
        entree.second.nbParValeur = nbk::TableTriee<UniChaine, int32_t>();
        entree.second.total = 0;
    }
    UniChaine const dansContenu = Localise(kDansLeContenu);
    UniChaine const dansIntitule = Localise(kDansLintitule);
    for (ResultatMultiMots const &resultat : PreteResultats()) {
        ResultatMultiMots::TableFiltres const validites = resultat.PreteValideSelonFiltreDynamique();
        for (auto &entree : decomptes) {
            bool compte = true;
            for (auto const &autre : decomptes) {
                // A filter's own verdict is ignored; otherwise its unchosen values would drop to
                // zero as soon as one value was chosen.
                if (autre.first == entree.first)
                    continue;
                bool const *passe = validites.DonneValeur(autre.first);
                if (!passe || !*passe) {
                    compte = false;
                    break;
                }
            }
            if (!compte)
                continue;
            DecompteFiltreMultiMots &d = entree.second;
            if (entree.first == xmlmm::kOptionTypeDeResultats) {
                // nbParValeur is keyed by the text shown, and etiquetteParValeur maps that text to
                // the identifier the page sends back. For categories the two are the same.
                UniChaine const valeur =
                    contexte ? resultat.PreteMonElement().PreteCategEtiquettePourTri(*contexte) : UniChaine();
                d.nbParValeur[valeur] += 1;
                d.etiquetteParValeur[valeur] = valeur;
                d.total += 1;
            } else if (entree.first == xmlmm::kOptionMotsTrouves) {
                bool const contenu = resultat.EstDansContenu();
                // Here the text shown is localised while the identifier is a fixed constant, so a
                // link keeps its meaning in another interface language. The translations entry has
                // no branch, and its total stays at zero.
                UniChaine const &valeur = contenu ? dansContenu : dansIntitule;
                d.nbParValeur[valeur] += 1;
                d.etiquetteParValeur[valeur] =
                    contenu ? xmlmm::kMotsTrouvesDansLeContenu : xmlmm::kMotsTrouvesDansLentree;
                d.total += 1;
            }
        }
    }
}

// A sort key outside the three known ones gives an empty localisable string, so GenereTris looks
// up its label from that.
ChaineLocalisable G::ChaineTraduiteTri(UniChaine const &tri)
{
    static constexpr char const *kContexte = "Sélection d'un tri dans la recherche avancée/multimots";
    if (tri == xmlmm::kTriAlphabetique)
        return ChaineLocalisable("alphabétique", kContexte, "Ling");
    if (tri == xmlmm::kTriPertinence)
        return ChaineLocalisable("par pertinence", kContexte, "Ling");
    if (tri == xmlmm::kTriCategorie)
        return ChaineLocalisable("par catégorie", kContexte, "Ling");
    return ChaineLocalisable();
}

// The test is on the filtered results, so MettreAJourResultatsValides must have run before. With
// none or one there is nothing to order, and nothing is written, not even the enclosing element.
void G::GenereTris()
{
    if (PreteResultatsFiltres().size() < 2)
        return;
    UniChaine &xml = PreteXML();
    UniChaine const courant = Attribut(Option(xmlmm::kOptionTriAppliquay));
    UniChaine const ordre = Attribut(Option(xmlmm::kOptionOrdreTri));
    UniChaine debut;
    debut.Format(xmlmm::kDebutTris, &courant, &ordre);
    xml += debut;
    for (UniChaine const &tri : PreteClesTri()) {
        UniChaine const valeur = Attribut(tri);
        UniChaine const etiquette = Attribut(Localise(ChaineTraduiteTri(tri)));
        // Relevance is offered in descending order and the other sorts in ascending order.
        UniChaine const &defaut = tri == xmlmm::kTriPertinence ? xmlmm::kOrdreDecroissant : xmlmm::kOrdreCroissant;
        UniChaine element;
        element.Format(xmlmm::kTri, &valeur, &etiquette, &defaut);
        xml += element;
    }
    xml += xmlmm::kFinTris;
}

// A filter becomes a group of choices once it has more than one known value; a single value would
// leave nothing to choose. The translations entry is handled apart, in the options block.
void G::GenereFiltres()
{
    ContextePerso const *contexte = DonneContextePerso();
    TableDecomptes &decomptes = PreteDecomptes();
    // A first look decides whether there is anything to write, so that no empty filters element
    // reaches the page.
    bool aEcrire = false;
    for (auto const &entree : decomptes)
        if (entree.second.etiquetteParValeur.Taille() > 1 || entree.second.etiquette == xmlmm::kTypeOption)
            aEcrire = true;
    if (!aEcrire)
        return;
    UniChaine &xml = PreteXML();
    xml += xmlmm::kDebutFiltres;
    // The options entry may come anywhere in the table, so it is only noted during the loop and
    // its block is written after the groups.
    bool blocOptions = false;
    UniChaine const plus = Attribut(Localise(kPlus));
    UniChaine const moins = Attribut(Localise(kMoins));
    for (auto const &entree : decomptes) {
        DecompteFiltreMultiMots const &d = entree.second;
        if (d.etiquetteParValeur.Taille() > 1) {
            UniChaine const &choisie = Option(entree.first);
            UniChaine const type = Attribut(entree.first);
            UniChaine const etiquette = Attribut(d.etiquette);
            UniChaine debut;
            debut.Format(xmlmm::kDebutFiltre, &type, &etiquette, &plus, &moins);
            xml += debut;
            UniChaine const tous = Attribut(Localise(d.drapeau1 ? kToutes : kTous));
            UniChaine const total = Nombre(contexte, d.total);
            UniChaine choix;
            // The "all" choice carries kChoixTous as its identifier, which DonneJavaScript turns
            // back into the removal of the filter. Its number is the sum of the others: values
            // counted 3 and 5 give 8. It is the selected one when the option is empty.
            choix.Format(xmlmm::kFiltreCritere, &xmlmm::kChoixTous, &tous, &total,
                         choisie.EstVide() ? &kVrai : &kFaux);
            xml += choix;
            for (auto const &[valeur, nb] : d.nbParValeur) {
                UniChaine const *ident = d.etiquetteParValeur.DonneValeur(valeur);
                UniChaine const identifiant = ident ? Attribut(*ident) : UniChaine();
                UniChaine const montree = Attribut(valeur);
                UniChaine const compte = Nombre(contexte, nb);
                // The comparison uses the raw identifier, as the option holds raw text; the
                // escaped form could differ for a label containing a markup character.
                bool const courante = ident ? choisie == *ident : choisie.EstVide();
                choix.Format(xmlmm::kFiltreCritere, &identifiant, &montree, &compte, courante ? &kVrai : &kFaux);
                xml += choix;
            }
            xml += xmlmm::kFinFiltre;
        } else if (d.etiquette == xmlmm::kTypeOption) {
            blocOptions = true;
        }
    }
    if (blocOptions)
        GenereBlocOptions();
    xml += xmlmm::kFinFiltres;
}

// The check box is written only if the translations entry was created, so its conditions are those
// of MettreAJourResultatsValides.
void G::GenereBlocOptions()
{
    UniChaine &xml = PreteXML();
    UniChaine const titre = Attribut(Localise(kTitreOptions));
    UniChaine debut;
    debut.Format(xmlmm::kDebutOptions, &titre);
    xml += debut;
    for (auto const &entree : PreteDecomptes()) {
        if (entree.first != xmlmm::kOptionAfficherTrad)
            continue;
        // The stored word is written as it stands rather than reduced to true or false; as it may
        // come from a link, it is escaped first.
        UniChaine const selectionnee = Attribut(Option(xmlmm::kOptionAfficherTrad));
        UniChaine const valeur = Attribut(entree.first);
        UniChaine const etiquette = Attribut(Localise(kTraductions));
        UniChaine option;
        option.Format(xmlmm::kOption, &selectionnee, &valeur, &etiquette);
        xml += option;
    }
    xml += xmlmm::kFinOptions;
}

void G::GenereCriteres()
{
    std::u16string const &vedette = Vedette().Texte();
    // A one-word query without results gets no criteria: "chat" with zero results writes nothing,
    // while "chat noir" is still described.
    if (Cardinalitay() == 0 && vedette.find(u' ') == std::u16string::npos)
        return;
    UniChaine &xml = PreteXML();
    UniChaine const vide;
    // This text goes into markup, so its ampersands stay as entities; passing it through Attribut
    // as well would escape them again.
    UniChaine const parametres = DonneCriteresPourParametresContenu(false);
    UniChaine debut;
    debut.Format(xmlmm::kDebutCriteres, &vide, &parametres);
    xml += debut;
    ContextePerso const *contexte = DonneContextePerso();
    if (contexte)
        xml += GenereLanguesActives(*contexte, LangueVedette(), [](eLangue) { return true; });
    // The words are shown joined by plus signs: "chat noir" becomes "chat + noir".
    std::vector<UniChaine> const mots = UniChaineJetonise(Vedette(), u' ', false, false);
    UniChaine joints;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (i > 0)
            joints += UniChaine(u" + ");
        joints += mots[i];
    }
    xml += xmlmm::kDebutCritere;
    xml += Localise(kCorrespondA);
    xml += UniChaine(u" ");
    xml += xmlmm::kDebutSu;
    // The query is the user's text: it can add no markup to the page.
    xml += EchappeTexteExterne(joints);
    xml += xmlmm::kFinSu;
    xml += xmlmm::kFinCritere;
    xml += xmlmm::kFinCriteres;
}

// Rebuilds the parameters that describe this search, for a link to carry. The text is composed
// with ampersands written as entities, ready for markup; ampersandsSimples asks for plain ones, as
// the JSON answer of DonneJavaScript does.
UniChaine G::DonneCriteresPourParametresContenu(bool ampersandsSimples)
{
    std::u16string sortie = u"typeContenu=";
    sortie += EstMotsProches() ? u"13" : u"14";
    sortie += u"&amp;langue=";
    sortie += NomLangue::CodeISO(LangueVedette()).Texte();
    sortie += u"&amp;vedette=";
    sortie += Vedette().DonneChaineEchappayPourcent(UniChaine(), UniChaine()).Texte();
    std::vector<UniChaine> options;
    // Keys and values are laid out in turn, as key, value, key, value, which is how
    // DeserialiseOptions pairs them again. Each entry adds two pieces, even when its value is
    // empty.
    for (auto const &[cle, valeur] : PreteOptionsAffichage()) {
        options.push_back(cle);
        options.push_back(valeur);
    }
    sortie += u"&amp;optionsAffichage=";
    sortie += PourParametre(UniChaineJoindre(UniChaine(u"|"), options, true)).Texte();
    std::vector<UniChaine> const recherche = {xmlmm::kParametreRechercheEclair,
                                              UniChaine(EstRechercheEclair() ? u"1" : u"0"),
                                              xmlmm::kParametreTousLesResultats,
                                              UniChaine(EstMotsProches() ? u"1" : u"0")};
    sortie += u"&amp;optionsRecherche=";
    sortie += PourParametre(UniChaineJoindre(UniChaine(u"|"), recherche, true)).Texte();
    // For example "a=1&amp;b=2" becomes "a=1&b=2".
    if (ampersandsSimples) {
        std::u16string simple;
        for (std::size_t i = 0; i < sortie.size(); ++i) {
            if (sortie.compare(i, 5, u"&amp;") == 0) {
                simple.push_back(u'&');
                // Four here and one from the loop's own step skip the five characters of the
                // entity.
                i += 4;
            } else {
                simple.push_back(sortie[i]);
            }
        }
        sortie = std::move(simple);
    }
    return UniChaine(std::move(sortie));
}

// The parts append to one shared output, so the order of these calls is their order on the page.
void G::GenereXMLColonneFiltres()
{
    PreteXML() += xmlmm::kDebutColonneFiltres;
    GenereCriteres();
    GenereTris();
    GenereFiltres();
    GenereXMLLiens();
    GenereMasquerApercu();
    PreteXML() += xmlmm::kFinColonneFiltres;
}

// The filters are applied again first, since the sorts and choices are written from the filtered
// list and the counts. Without results, the container holds the preview mark alone.
UniChaine G::DonneXMLFiltresMultimot()
{
    MettreAJourResultatsValides();
    // The writers append, so text left by an earlier request has to go before the container opens.
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcFiltresMultimot);
    UniChaine apercu;
    apercu.Format(xmlmm::kApercu, MasqueApercu() ? 0 : 1);
    PreteXML() += apercu;
    if (Cardinalitay() != 0)
        GenereXMLColonneFiltres();
    GenereXMLFinContenant();
    return PreteXML();
}
