// The conversion of a word's stored definitions into the definitions article:
// the header data, the levels of its super-senses, sections and senses with
// their marks, formulations, examples, plain children, notes and translations,
// and the locutions with their nested articles.

#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

#include <algorithm>

#include "libparlance/articles/XMLConvertisseurOuvrageML.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/readers/DonneesDefinitionsML.h"
#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

using Conv = XMLConvertisseurDefinitionsML;
using Gen = XMLGenerateurDefinitionsImpl;

namespace {

// The word results the data sources create are the converter's only for the
// step that asked for them.
using MotPossede = std::unique_ptr<InterfaceRovavo_MotResultat>;

// The levels from this one up to the top of its tree.
int Profondeur(Gen::Niveau const *niveau)
{
    // The level itself counts: a null pointer gives 0, a level without a parent 1, its child 2.
    // TraiterListeDefs holds this number against kProfondeurMaximale.
    int n = 0;
    for (; niveau; niveau = niveau->parent)
        ++n;
    return n;
}

} // namespace

// Marks are compared by number alone and in order: 4, 9 equals 4, 9 but not 9, 4, and two empty
// lists are equal.
bool Conv::MarquesEgales(Marques const &a, Marques const &b)
{
    // The size test has to come first: std::equal is given no end for b and would read past it if
    // b were shorter.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](Marque const &x, Marque const &y) { return x.noMarque == y.noMarque; });
}

// The drapeaux are left out, so the same text and marks shown in two styles still compare equal.
bool Conv::ChMarquesEgales(ChMarque const &a, ChMarque const &b)
{
    return MarquesEgales(a.marques, b.marques) && a.texte == b.texte;
}

void Conv::NormaliseChaineVarSyn(UniChaine &texte)
{
    texte.NormaliseApostrophe(u'\u2019');
}

UniChaine Conv::ChaineFormeCanoniqueSansAffixe() const
{
    MotResultatImpl const *mot = _MotResultat();
    return mot ? mot->FormeCanoniqueSansAffixes() : UniChaine();
}

// A null pointer, or a word result that is not a MotResultatImpl, makes the cast give null and the
// answer false.
bool Conv::EstLocution(InterfaceRovavo_MotResultat const *mot)
{
    auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
    return impl && impl->EstLocution();
}

bool Conv::TraductionsDesactivees()
{
    ContextePerso const *contexte = DonneContexte();
    return contexte && contexte->DonnePrefs().DesactiverTraductionsDico();
}

// Without a context the filter counts as off, just as translations count as enabled in
// TraductionsDesactivees.
bool Conv::FiltreContenuAdulte()
{
    ContextePerso const *contexte = DonneContexte();
    return contexte && contexte->DonnePrefs().FiltreContenuWikipedia();
}

std::vector<std::unique_ptr<StructureTraduction>> Conv::DonneTraductionsEnregistrement(EnregistrementSens const &)
{
    return {};
}

// Fills the generator in a fixed order: header fields, frequency, etymology, levels, word
// translations, then consolidation, homophones and phonetics. New content that has to be
// consolidated and counted belongs before ConsolideStruct.
void Conv::CorpsConv()
{
    Gen &gen = *generateur;
    MotResultatImpl *mot = _MotResultat();

    // The encyclopedia form, withheld for adult content when the user filters it.
    gen.aFormeWikipedia = AFormeWikipedia();
    gen.formeWikipedia = DonneFormeWikipedia();
    // Clearing the flag is what withholds the form; the string in formeWikipedia stays filled, so
    // a reader has to test the flag first.
    if (mot && EstContenuAdulte(mot) && FiltreContenuAdulte())
        gen.aFormeWikipedia = false;

    // Bit 0 goes to precisionsForcees and bit 1 to sansSectionDefinitions: 3 sets both, 2 the
    // second alone. Without a stored structure the value is 0 and neither is set.
    uint8_t const indicateurs = structureMot ? structureMot->Indicateurs[0] : 0;
    gen.precisionsForcees = (indicateurs & 1) != 0;
    gen.aComplements = false;
    gen.afficheIllustration = false;
    gen.aEtymologie = false;
    gen.aFrequence = false;
    gen.completude = false;
    gen.optionMotA = gen.optionMotB = mot && OptionAffichage(mot);
    gen.afficheIdentifiants = mot && AfficheIdentifiantMot(mot);
    gen.aRangFrequence = false;
    gen.siecleAttestation = 0;
    gen.sansSectionDefinitions = (indicateurs & 2) != 0;

    if (mot) {
        int32_t const rang = DonneRangFrequence(mot);
        int32_t const frequence = mot->DonneFreqTotaleDuMot();
        // Three tests must agree: the rank does not rule the frequency out, the total is at least
        // 1 and the word is not exempt. A total of 0 leaves aFrequence false and skips the label
        // and the guide link.
        if (!EstRangNePasAfficherFrequence(rang) && frequence >= 1 && !SansFrequence(mot)) {
            gen.aFrequence = true;
            gen.frequenceIndice = frequence;
            // The rank has a test of its own, so a frequency can be shown without its rank.
            gen.aRangFrequence = !EstRangNePasAfficherRangFrequence(rang);
            ContextePerso const *contexte = DonneContexte();
            if (contexte) {
                // The label is derived from the total, not from rang, which is just printed as a
                // number in the user's locale.
                gen.frequenceEtiquette = UniChaine(EtiquetteRangFrequenceRALangue(
                    *contexte, RangFrequenceRAPourFreq(frequence), mot->DonneLangue(), false));
                if (gen.aRangFrequence)
                    gen.frequenceRang = UniChaine::DonneNombreFormatay(contexte->DonneLocale(), rang);
            }
            gen.aComplements = true;
            gen.lienGuideFrequence = DonneLienGuideFrequence();
        }
    }

    if (etymologieActive && dicoDiacro)
        RemplisEtymologieEtRemarque();

    // When this bit of the mask is set no level is built, and the call for the locution senses
    // inside CreeNiveauxDefGenerateur is skipped with it. A missing word takes the other branch.
    if (mot && (mot->MasqueFormat() & 4)) {
        if (!mot->EstVide())
            gen.sansLocutionsEtSections = true;
    } else {
        // mot is the converter's own word, so pileMots does not grow, and passing gen as the
        // target sends the word's marks and properties to the article itself.
        CreeNiveauxDefGenerateur(structureMot, gen.definitions, mot, &gen);
        NettoyerMarquesDoublonsDefVarSynSens(gen.definitions);
        RegrouperDefsFormulationsIdentiques(gen.definitions);
        ApresRegroupement();
        ApresRegroupement2();
        ConstruitMenuRechercheRapide();
        ApresMenu();
        RemplisNotes();
    }
    ConstruitLienWikipediaLocutionsAugmentees();
    if (!(static_cast<uint32_t>(gen.drapeauxAffichage) & Gen::kOptionSansTraductionsMots)) {
        if (auto *ouvrage = dynamic_cast<XMLConvertisseurOuvrageML *>(this))
            ouvrage->RemplisMotsTraductions();
    }
    // These two calls see the levels and word translations stored so far. Homophones and phonetics
    // are filled afterwards and do not pass through them.
    gen.ConsolideStruct();
    gen.CalculeCardinalites();
    for (std::shared_ptr<Gen::Morphologie> const &morpho : gen.morphologie.DonneListe())
        RemplisHomophonesDeMorpho(morpho);
    RemplisPhonetique();
}

void Conv::TrouveDonneesPhonetisationPourFlexion(uint64_t noFlexion, bool courante)
{
    // Numbers above 255 are refused because the number is narrowed to uint8_t below: 256 would be
    // filed as form 0. A number equal to the inflection count passes here; with a count of 5 and
    // an array of 5, number 5 is stopped by the size test that follows, which is the one guarding
    // the index.
    if (!convertisseurPhonetique || noFlexion > 0xFF ||
        noFlexion > DonneNbFlexions(static_cast<unsigned>(noFlexion), courante))
        return;
    auto &parFlexion = convertisseurPhonetique->phonetisationsParMorpho;
    // A module's inflection count beyond the forms the article was sized for
    // must not end the article.
    if (noFlexion >= parFlexion.Taille())
        return;
    convertisseurPhonetique->RemplisPhonoFlexion(parFlexion[noFlexion].phonetisations,
                                                 static_cast<uint8_t>(noFlexion), false, false);
}

// Fills one list per form or, with no forms, the word's own list under number 0.
// TraiteDonneesPhonetiques comes last because it works on the filled lists.
void Conv::RemplisPhonetique()
{
    if (!convertisseurPhonetique)
        return;
    XMLConvertisseurDefinitionsPhonetique &phonetique = *convertisseurPhonetique;
    uint64_t const nbFlexions = phonetique.phonetisationsParMorpho.Taille();
    phonetique.MetContientMorpho(nbFlexions > 0);
    if (nbFlexions > 0) {
        for (uint64_t m = 0; m < nbFlexions; ++m)
            TrouveDonneesPhonetisationPourFlexion(m, false);
    } else {
        // Without forms, the word's only record stands for the word.
        phonetique.RemplisPhonoFlexion(phonetique.phonetisationMot.phonetisations, 0, true, false);
    }
    phonetique.TraiteDonneesPhonetiques();
}

// Adds a word's levels to niveaux in article order: super-senses, sections, then definitions
// outside both. It serves the article's own word and the locutions' words; cible may be null, and
// the word's marks and properties are then dropped. Without a structure nothing is touched.
void Conv::CreeNiveauxDefGenerateur(std::shared_ptr<StructureDefsMotML> const &structure, ListeNiveaux &niveaux,
                                    InterfaceRovavo_MotResultat *mot, Gen *cible)
{
    if (!structure)
        return;
    // A word other than the converter's own stays on pileMots while its levels are built. The
    // depth of that stack tells TraiterStructDef and the locution test below that they work for a
    // nested word, so the push needs its pop: a leftover entry would make later definitions look
    // nested.
    bool const empile = mot != static_cast<InterfaceRovavo_MotResultat *>(_MotResultat());
    if (empile)
        pileMots.push_back(mot);
    if (cible) {
        TraiterListeMarques(structure->Marques, cible->marquesPremierNiveau);
        RemplisProprietes(cible->proprietesPremierNiveau, structure->Indicateurs[1]);
    }
    for (auto const &superSens : structure->SuperSens)
        if (superSens)
            niveaux.push_back(CreeNiveauSuperSens(superSens));
    for (auto const &section : structure->Sections)
        if (section)
            CreeNiveauSection(section, niveaux);
    for (uint64_t const numero : structure->IdsDefinitions) {
        // Made without a parent even when niveaux is the child list of a locution, so Profondeur
        // starts again at 1 here.
        auto niveau = std::make_unique<Niveau>(nullptr);
        TraiterStructDef(numero, niveau.get(), mot);
        niveaux.push_back(std::move(niveau));
    }
    // With two or more words stacked the locution senses are skipped, which keeps a nested word
    // from opening its own in turn.
    if (pileMots.size() < 2)
        TraiteListeStructureMot(structure->SensLocutions);
    if (empile)
        pileMots.pop_back();
}

// Loose definitions become children through TraiterListeDefs and come before the sections, whose
// levels are pushed straight into the child list. The level is returned unattached; the caller
// gives it its place.
std::unique_ptr<Conv::Niveau> Conv::CreeNiveauSuperSens(std::shared_ptr<StructureDefSuperSensML> const &superSens)
{
    auto niveau = std::make_unique<Niveau>(nullptr);
    niveau->estSuperSens = true;
    niveau->titre = UniChaine(superSens->Titre);
    TraiterListeDefs(superSens->IdsDefinitions, niveau.get(), _MotResultat());
    for (auto const &section : superSens->Sections)
        if (section)
            CreeNiveauSection(section, niveau->sousNiveaux);
    return niveau;
}

// With definitions 10, 11 and 12, the title level takes 10, and 11 and 12 get levels of their own
// after it in the same list. A section without definitions still leaves its title level. The
// returned pointer is borrowed: niveaux owns the level.
Conv::Niveau *Conv::CreeNiveauSection(std::shared_ptr<StructureDefSectionML> const &section, ListeNiveaux &niveaux)
{
    // A section's later definitions are siblings of the section level, not its
    // children: the title heads the run of senses that follows it.
    niveaux.push_back(std::make_unique<Niveau>(nullptr));
    Niveau *titre = niveaux.back().get();
    titre->titre = UniChaine(section->Titre);
    bool premier = true;
    for (uint64_t const numero : section->IdsDefinitions) {
        if (premier) {
            TraiterStructDef(numero, titre, _MotResultat());
            premier = false;
            continue;
        }
        auto niveau = std::make_unique<Niveau>(nullptr);
        TraiterStructDef(numero, niveau.get(), _MotResultat());
        niveaux.push_back(std::move(niveau));
    }
    return titre;
}

// Fills a level its caller has created. When the data source or the definition is missing, the
// level keeps its place but stays as it was. Children are added in a set order: plain text lines,
// then sub-definitions through TraiterListeDefs, then notes.
void Conv::TraiterStructDef(uint64_t noDefinition, Niveau *niveau, InterfaceRovavo_MotResultat *mot)
{
    DonneesDefinitionsML *donnees = DonneDonneesDefinitions();
    std::shared_ptr<StructureDefML> const def = donnees ? donnees->DonneStructureDef(noDefinition) : nullptr;
    if (!def)
        return;
    niveau->texte = UniChaine(def->Texte);
    // Has to be set before TraiterListeNotesDef runs, which copies it into the notes as the sense
    // they annotate.
    niveau->idSens = def->NoSens;
    TraiteTexte(niveau->texte);
    TraiterListeMarques(def->Marques, niveau->marques);
    for (auto const &formulation : def->Formulations) {
        if (!formulation)
            continue;
        ChMarque ch;
        ch.texte = UniChaine(formulation->Chaine);
        TraiteTexte(ch.texte);
        // Forms 1 and 2 are kept as the style flag and others become 0, while an odd form adds
        // parentheses. So 1 gives style 1 in parentheses, 2 gives style 2 without, and 3 gives
        // parentheses but no style.
        uint8_t const forme = formulation->Affichage;
        ch.drapeaux = (forme == 1 || forme == 2) ? forme : 0;
        if (forme & 1)
            ch.texte = UniChaine(u"(") + ch.texte + UniChaine(u")");
        TraiterListeMarques(formulation->Marques, ch.marques);
        niveau->formulations.push_back(std::move(ch));
    }
    RemplisProprietesNiveau(niveau, def->Indicateur);

    // Inside a nested word a variant is kept only if it is a locution; for the article's own word
    // that test does not apply.
    bool const imbrique = pileMots.size() > 1;
    for (StructureDefVarSyn const &stockee : def->VarSyns) {
        MotPossede variante(CreeMotResultat(stockee.NoMot));
        if (!variante || variante->NoMot() == 0)
            continue;
        if (imbrique && !EstLocution(variante.get()))
            continue;
        Marques marques;
        TraiterListeMarques(stockee.Marques, marques);
        niveau->variantesSynonymiques.push_back(FabriqueVariante(variante.get(), std::move(marques)));
        niveau->aVariantesSynonymiques = true;
    }
    // Takes both lists, so it has to follow the two loops that fill them.
    NettoieDoublonsVarSynsFormulations(niveau->variantesSynonymiques, niveau->formulations);

    for (nbk::ChaineN const &exemple : def->Exemples) {
        ChMarque ch;
        ch.texte = UniChaine(exemple);
        TraiteTexte(ch.texte);
        niveau->exemples.push_back(std::move(ch));
    }
    // The flag makes the body writer pass over these children as senses and, when they hold a
    // colon, write them as a label and a value.
    for (nbk::ChaineN const &texte : def->SousNiveaux) {
        Niveau &enfant = niveau->AjouteSousNiveau();
        enfant.texte = UniChaine(texte);
        enfant.estLigneTextuelle = true;
    }
    TraiterListeCartes(def->Cartes, niveau);
    TraiterListeTraductions(def->NoSens, niveau);
    TraiterListeEnclyPatrimoines(def->PatrimoinesEncyclopediques, niveau);
    TraiterListeLiensPatrimoines(def->LiensPatrimoines, niveau);
    CompleteNiveauDef(def, niveau);
    TraiterListeDefs(def->IdsSousDefinitions, niveau, mot);
    TraiterListeNotesDef(def->Notes, niveau);
}

// Recursive with TraiterStructDef. A child is added first and filled next, so a number without
// data leaves an empty child. The limit is read from the parent links, so it relies on
// AjouteSousNiveau tying the child to its parent; a parent already at kProfondeurMaximale gets no
// children.
void Conv::TraiterListeDefs(nbk::ListeC<uint64_t> const &numeros, Niveau *parent, InterfaceRovavo_MotResultat *mot)
{
    for (uint64_t const numero : numeros) {
        // Damaged data can make a definition its own descendant; the article
        // stays bounded by the depth its writer accepts.
        if (Profondeur(parent) >= kProfondeurMaximale)
            return;
        Niveau &enfant = parent->AjouteSousNiveau();
        TraiterStructDef(numero, &enfant, mot);
    }
}

void Conv::TraiterListeMarques(nbk::ListeC<uint16_t> const &numeros, Marques &marques)
{
    for (uint16_t const numero : numeros)
        marques.push_back(DonneMarque(numero));
}

// Notes go after the children already there. They are pushed directly, so their parent is null
// when created, and they take the number and section the annotated level has at that moment.
void Conv::TraiterListeNotesDef(nbk::ListeC<nbk::ChaineN> const &notes, Niveau *niveau)
{
    for (nbk::ChaineN const &note : notes) {
        auto annotation = std::make_unique<Niveau>(nullptr);
        annotation->estAnnotation = true;
        annotation->idSensAnnote = static_cast<int32_t>(niveau->idSens);
        annotation->texte += UniChaine(note);
        TraiteTexte(annotation->texte);
        annotation->section = niveau->section;
        niveau->sousNiveaux.push_back(std::move(annotation));
    }
}

void Conv::TraiterListeTraductions(uint32_t numero, Niveau *niveau)
{
    InterfaceRovavoML *ml = _PreteInterfaceRovavoML();
    if (!ml || TraductionsDesactivees())
        return;
    std::shared_ptr<EnregistrementSens> const enregistrement = DonneEnregistrementSens(numero);
    if (!enregistrement)
        return;
    // Set before a single translation is examined, so the marks hold even if none survives the
    // loop below.
    if (enregistrement->drapeaux & 1) {
        niveau->traductionsMarquees = true;
        generateur->MetsATraductions(true);
    }
    niveau->traductions.reserve(niveau->traductions.size() + enregistrement->traductions.Taille());
    MotResultatImpl *mot = _MotResultat();
    // The returned vector is a temporary that the loop keeps alive, so its entries can be moved
    // out into the level.
    for (std::unique_ptr<StructureTraduction> &traduction : DonneTraductionsEnregistrement(*enregistrement)) {
        if (!traduction)
            continue;
        auto *interface = dynamic_cast<InterfaceRovavoImpl *>(ml->DonneInterfaceRovavoPourLangue(traduction->LangueCible()));
        if (!interface || !traduction->PrepareDonneesAffichage(*interface, mot))
            continue;
        generateur->MetsATraductions(true);
        // This flag belongs to the converter, not to the level: one flagged translation sets it,
        // and this method does not clear it.
        if (traduction->Booleens() & 2)
            aTraductionsSignalees = true;
        niveau->traductions.push_back(std::move(traduction));
    }
}

void Conv::TraiterListeLocs(nbk::ListeC<uint32_t> const &numeros, std::list<std::unique_ptr<Locution>> &locutions)
{
    for (uint32_t const numero : numeros)
        if (auto locution = CreeNiveauLocution(numero))
            locutions.push_back(std::move(locution));
}

std::unique_ptr<Conv::Locution> Conv::CreeNiveauLocution(uint32_t noMot)
{
    auto locution = std::make_unique<Locution>();
    Niveau *niveau = locution->niveau.get();
    TraiterVarSynMotSurLoc(noMot, niveau);
    DonneesDefinitionsML *donnees = DonneDonneesDefinitions();
    std::shared_ptr<StructureDefsMotML> const structure = donnees ? donnees->DonneStructureDefsMot(noMot) : nullptr;
    if (structure)
        for (uint32_t const variante : structure->NosAtomes)
            TraiterVarSynMotSurLoc(variante, niveau);

    MotPossede mot(CreeMotResultat(noMot));
    // Without a word result the locution is still returned, with the names gathered so far and no
    // senses.
    if (!mot)
        return locution;
    std::unique_ptr<XMLConvertisseurDefinitionsML> imbrique(CreeConvertisseur(mot.get()));
    std::unique_ptr<Gen> genImbrique;
    if (imbrique) {
        imbrique->pileMots.push_back(_MotResultat());
        genImbrique = imbrique->GenerateurConvertisseur();
    }
    locution->noMot = static_cast<uint32_t>(mot->NoMot());
    locution->noCategorie = static_cast<uint32_t>(mot->NoCateg());
    // The locution's senses go into its level; its word marks into its own
    // article.
    CreeNiveauxDefGenerateur(structure, niveau->sousNiveaux, mot.get(), genImbrique.get());
    NettoyerMarquesDoublonsDefVarSynSens(niveau->sousNiveaux);
    // Handed over only now: moved earlier, genImbrique would be null in the call above and the
    // word's marks would be lost.
    if (genImbrique)
        locution->generateurs.push_back(std::move(genImbrique));
    CreeGensLocsPourVarSyn(locution.get(), noMot);
    AjouteExemplesDesVarSyn(locution.get());
    RegroupeVarSyn(locution.get());
    // The count is taken after the variants are regrouped; a locution without senses skips this
    // step like one with several.
    if (niveau->sousNiveaux.size() == 1)
        PlaceMarquesLocutionMonosemique(locution.get());
    TermineLocution(locution.get());
    CompleteLocution(locution.get(), mot.get());
    return locution;
}

// The level carries a title and marks but no definition text, and is written as a super-sense
// heading. A null sense or a missing record leaves the title empty.
std::unique_ptr<Conv::Locution> Conv::CreeNiveauSensLocution(std::shared_ptr<StructureSensLocML> const &sens)
{
    auto locution = std::make_unique<Locution>();
    Niveau *niveau = locution->niveau.get();
    niveau->estSuperSens = true;
    if (!sens)
        return locution;
    if (std::shared_ptr<EnregistrementSens> const enregistrement = DonneEnregistrementSens(sens->NoLocution)) {
        niveau->titre = enregistrement->texte;
        TraiteTexte(niveau->titre);
        TraiterListeMarques(enregistrement->marques, niveau->marques);
    }
    return locution;
}

void Conv::RempliInfoSections()
{
    eLangue const langue = DonneLangue() == 2 ? eLangue::Anglais : eLangue::Francais;
    for (auto &[type, section] : generateur->sections) {
        if (type < 1 || type > 4)
            continue;
        InfoSection info;
        RempliInfoSections(static_cast<int>(type), langue, info);
        section.typeSection = type;
        // typeSection is already set here. An empty singular title leaves the labels and the code
        // as they were, so they are replaced together or not at all.
        if (info.titreSingulier.EstVide())
            continue;
        section.libelleSingulier = info.titreSingulier;
        section.libellePluriel = info.titrePluriel;
        section.libelleSingulierAvec = info.titreSingulierAvec;
        section.libellePlurielAvec = info.titrePlurielAvec;
        section.codeSection = info.cle;
    }
}

// Stamps the section on each locution's level and on the tree under it. The levels keep a bare
// pointer, so the section must outlive them.
void Conv::MettreProvenanceSection(std::list<std::unique_ptr<Locution>> &locutions, Gen::Section *section)
{
    for (auto &locution : locutions) {
        locution->niveau->section = section;
        for (auto &enfant : locution->niveau->sousNiveaux)
            MettreProvenanceSection(enfant.get(), section);
    }
}

// Overwrites whatever section a level had, including the one TraiterListeNotesDef copied into a
// note.
void Conv::MettreProvenanceSection(Niveau *niveau, Gen::Section *section)
{
    niveau->section = section;
    for (auto &enfant : niveau->sousNiveaux)
        MettreProvenanceSection(enfant.get(), section);
}
