#include "libappcore/connector/InfoMenuQuorvel.h"

#include <string_view>

#include "libappcore/connector/CstApiQuorvel.h"
#include "libappcore/connector/LocalisationAppcore.h"
#include "libcorekit/lexicon/Jetoniseur.h"

namespace {

// The command codes in the order the conversions test them: identifier and
// tool name of each.
struct CodeMenuQuorvel {
    char16_t const *code;
    idElementMenuQuorvel id;
    char const *const *outil;
};

CodeMenuQuorvel const kCodesMenuQuorvel[] = {
    {u"C0", eIdCorrecteur, &CstApiQuorvel::kModuleCorrecteur},
    {u"C1", eIdGuideDernierChoisi, &CstApiQuorvel::kCorrecteurAutomatiqueCourriel},
    {u"D0", eIdDictionnaireDernierChoisi, &CstApiQuorvel::kDictionnaireDernierChoisi},
    {u"D1", eIdDictionnaireDefinitions, &CstApiQuorvel::kDictionnaireDefinitionsLocutions},
    {u"D2", eIdDictionnaireSynonymes, &CstApiQuorvel::kDictionnaireSynonymes},
    {u"D3", eIdDictionnaireAntonymes, &CstApiQuorvel::kDictionnaireAntonymes},
    {u"D4", eIdDictionnaireDefinitions, &CstApiQuorvel::kDictionnaireDefinitionsLocutions},
    {u"D5", eIdDictionnaireCooccurrences, &CstApiQuorvel::kDictionnaireCooccurrences},
    {u"D6", eIdDictionnaireFamille, &CstApiQuorvel::kDictionnaireFamille},
    {u"D7", eIdDictionnaireDefinitions, &CstApiQuorvel::kDictionnaireDefinitionsLocutions},
    {u"D8", eIdDictionnaireCitations, &CstApiQuorvel::kDictionnaireCitations},
    {u"D9", eIdDictionnaireDefinitions, &CstApiQuorvel::kDictionnaireDefinitionsLocutions},
    {u"D10", eIdDictionnaireConjugaison, &CstApiQuorvel::kDictionnaireConjugaison},
    {u"D11", eIdDictionnaireHistorique, &CstApiQuorvel::kDictionnaireHistorique},
    {u"D12", eIdDictionnaireIllustrations, &CstApiQuorvel::kDictionnaireIllustrations},
    {u"D13", eIdDictionnaireChampLexical, &CstApiQuorvel::kDictionnaireChampLexical},
    {u"D14", eIdDictionnaireRimes, &CstApiQuorvel::kDictionnaireRimes},
    {u"G0", eIdGuideDernierChoisi, &CstApiQuorvel::kGuideDernierChoisi},
    {u"G1", eIdGuideOrthographe, &CstApiQuorvel::kGuideOrthographe},
    {u"G2", eIdGuideLexique, &CstApiQuorvel::kGuideLexique},
    {u"G3", eIdGuideGrammaire, &CstApiQuorvel::kGuideGrammaire},
    {u"G4", eIdGuideSyntaxe, &CstApiQuorvel::kGuideSyntaxe},
    {u"G5", eIdGuidePonctuation, &CstApiQuorvel::kGuidePonctuation},
    {u"G6", eIdGuideStyle, &CstApiQuorvel::kGuideStyle},
    {u"G7", eIdGuideRedaction, &CstApiQuorvel::kGuideRedaction},
    {u"G8", eIdGuideTypographie, &CstApiQuorvel::kGuideTypographie},
    {u"G9", eIdGuidePointsDeLangue, &CstApiQuorvel::kGuidePointsDeLangue},
    {u"G10", eIdGuideOrthographe, &CstApiQuorvel::kGuideOrthographe},
    {u"G11", eIdGuideHistorique, &CstApiQuorvel::kGuideHistorique},
    {u"G13", eIdGuidePhonetique, &CstApiQuorvel::kGuidePhonetique},
};

CodeMenuQuorvel const *TrouveCodeMenuQuorvel(UniChaine const &code)
{
    for (CodeMenuQuorvel const &c : kCodesMenuQuorvel)
        if (code.Texte() == std::u16string_view(c.code))
            return &c;
    return nullptr;
}

// The default configuration: the labels and descriptions are the catalogue's
// message identifiers (domain "Quorvel"), the parents are never translated.
struct EntreeDefautMenuQuorvel {
    char16_t const *code;
    int niveau;
    bool visible;
    ChaineLocalisable libelle;
    ChaineLocalisable description;
    char16_t const *parent;
};

constexpr char16_t kParentDicosMenuQuorvel[] = u"Dictionnaires";
constexpr char16_t kParentGuidesMenuQuorvel[] = u"Guides";

constexpr ChaineLocalisable TexteMenuQuorvel(std::string_view texte)
{
    return ChaineLocalisable(texte, "", "Quorvel");
}

EntreeDefautMenuQuorvel const kConfigurationDefautMenuQuorvel[] = {
    {u"C0", 1, true, TexteMenuQuorvel("Correcteur"), TexteMenuQuorvel("Correcteur"), u""},
    {u"D0", 1, true, TexteMenuQuorvel("Dictionnaires"), TexteMenuQuorvel("Dictionnaires"), u""},
    {u"G0", 1, true, TexteMenuQuorvel("Guides"), TexteMenuQuorvel("Guides"), u""},
    {u"D1", 2, false, TexteMenuQuorvel("Définitions"), TexteMenuQuorvel("Dictionnaire de définitions"), kParentDicosMenuQuorvel},
    {u"D2", 2, false, TexteMenuQuorvel("Synonymes"), TexteMenuQuorvel("Dictionnaire de synonymes"), kParentDicosMenuQuorvel},
    {u"D3", 2, false, TexteMenuQuorvel("Antonymes"), TexteMenuQuorvel("Dictionnaire d’antonymes"), kParentDicosMenuQuorvel},
    {u"D5", 2, false, TexteMenuQuorvel("Cooccurrences"), TexteMenuQuorvel("Dictionnaire de cooccurrences"), kParentDicosMenuQuorvel},
    {u"D13", 2, false, TexteMenuQuorvel("Champ lexical"), TexteMenuQuorvel("Dictionnaire de champs lexicaux"), kParentDicosMenuQuorvel},
    {u"D6", 2, false, TexteMenuQuorvel("Famille"), TexteMenuQuorvel("Dictionnaire de familles"), kParentDicosMenuQuorvel},
    {u"D10", 2, false, TexteMenuQuorvel("Conjugaison"), TexteMenuQuorvel("Dictionnaire de conjugaison"), kParentDicosMenuQuorvel},
    {u"D14", 2, false, TexteMenuQuorvel("Rimes"), TexteMenuQuorvel("Dictionnaire de rimes"), kParentDicosMenuQuorvel},
    {u"D8", 2, false, TexteMenuQuorvel("Citations"), TexteMenuQuorvel("Dictionnaire de citations"), kParentDicosMenuQuorvel},
    {u"D11", 2, false, TexteMenuQuorvel("Historique"), TexteMenuQuorvel("Dictionnaire historique"), kParentDicosMenuQuorvel},
    {u"G1", 2, false, TexteMenuQuorvel("Orthographe"), TexteMenuQuorvel("Guide d’orthographe"), kParentGuidesMenuQuorvel},
    {u"G2", 2, false, TexteMenuQuorvel("Lexique"), TexteMenuQuorvel("Guide du lexique"), kParentGuidesMenuQuorvel},
    {u"G3", 2, false, TexteMenuQuorvel("Grammaire"), TexteMenuQuorvel("Guide de grammaire"), kParentGuidesMenuQuorvel},
    {u"G4", 2, false, TexteMenuQuorvel("Syntaxe"), TexteMenuQuorvel("Guide de syntaxe"), kParentGuidesMenuQuorvel},
    {u"G5", 2, false, TexteMenuQuorvel("Ponctuation"), TexteMenuQuorvel("Guide de ponctuation"), kParentGuidesMenuQuorvel},
    {u"G6", 2, false, TexteMenuQuorvel("Style"), TexteMenuQuorvel("Guide de style"), kParentGuidesMenuQuorvel},
    {u"G7", 2, false, TexteMenuQuorvel("Rédaction"), TexteMenuQuorvel("Guide de rédaction"), kParentGuidesMenuQuorvel},
    {u"G8", 2, false, TexteMenuQuorvel("Typographie"), TexteMenuQuorvel("Guide de typographie"), kParentGuidesMenuQuorvel},
    {u"G13", 2, false, TexteMenuQuorvel("Phonétique"), TexteMenuQuorvel("Guide de phonétique"), kParentGuidesMenuQuorvel},
    {u"G11", 2, false, TexteMenuQuorvel("Historique"), TexteMenuQuorvel("Guide historique"), kParentGuidesMenuQuorvel},
    {u"G9", 2, false, TexteMenuQuorvel("Points de langue"), TexteMenuQuorvel("Guide des points de langue"), kParentGuidesMenuQuorvel},
};

UniChaine TraductionCorrecteurMenuQuorvel()
{
    return LocaliseDansLib(TexteMenuQuorvel("Correcteur"));
}

// A field of an entry line: "/" and "\" escaped, as the tokenizer reads back.
UniChaine EchappeChampMenuQuorvel(UniChaine const &champ)
{
    return UniChaineJoindre(UniChaine(u"/"), std::vector<UniChaine>{champ}, true);
}

UniChaine OuiNonMenuQuorvel(bool oui)
{
    return UniChaine(oui ? u"oui" : u"non");
}

} // namespace

InfoMenuQuorvel::InfoMenuQuorvel()
{
    Initialise();
}

InfoMenuQuorvel::~InfoMenuQuorvel() = default;

void InfoMenuQuorvel::Initialise()
{
    Reinitialise();
    bool const ok = MetsListeMenuItem();
    MetsListeMenuItemParDefaut(!ok);
    RemplisListesPreferences();
}

void InfoMenuQuorvel::Reinitialise()
{
    possedeMenuQuorvel = false;
    positionMenuHote = 0;
    positionSousMenu = 0;
    niveauDictionnaires = 0;
    niveauGuides = 0;
    listeNiveau1.clear();
    listeDictionnaires.clear();
    listeGuides.clear();
    elements.clear();
    elementsParDefaut.clear();
}

// ---- Command codes ----

UniChaine InfoMenuQuorvel::ConvertisCmd(UniChaine const &code)
{
    CodeMenuQuorvel const *c = TrouveCodeMenuQuorvel(code);
    return UniChaine(c ? *c->outil : CstApiQuorvel::kGuideDernierChoisi, UniChaine::kCodageUTF8);
}

idElementMenuQuorvel InfoMenuQuorvel::ConvertisCmdIdElementMenu(UniChaine const &code)
{
    CodeMenuQuorvel const *c = TrouveCodeMenuQuorvel(code);
    return c ? c->id : eIdGuideDernierChoisi;
}

UniChaine InfoMenuQuorvel::ConvertisElementMenuACmd(idElementMenuQuorvel id)
{
    switch (id) {
    case eIdDictionnaireDefinitions:
        return UniChaine(u"D1");
    case eIdGuideOrthographe:
        return UniChaine(u"G1");
    case eIdGuideDernierChoisi:
        return UniChaine(u"G0");
    case eIdP0:
        return UniChaine(u"P0");
    default:
        break;
    }
    // The identifiers that come from one code only.
    CodeMenuQuorvel const *trouve = nullptr;
    int nombre = 0;
    for (CodeMenuQuorvel const &c : kCodesMenuQuorvel)
        if (c.id == id) {
            trouve = &c;
            ++nombre;
        }
    return nombre == 1 ? UniChaine(trouve->code) : UniChaine(u"G0");
}

// ---- Text form ----

UniChaine InfoMenuQuorvel::DonneRepresentationInfosElementMenu(int niveau, bool visible, UniChaine const &libelle,
                                                              UniChaine const &description, UniChaine const &parent,
                                                              bool sousMenu, UniChaine const &code) const
{
    UniChaine const sep(u"/");
    return UniChaine::DepuisNombre(niveau, 10, 0, false, false) + sep + OuiNonMenuQuorvel(visible) + sep +
           EchappeChampMenuQuorvel(libelle) + sep + EchappeChampMenuQuorvel(UniChaine(u"Quorvel - ") + libelle) +
           sep + EchappeChampMenuQuorvel(description) + sep + EchappeChampMenuQuorvel(parent) + sep +
           OuiNonMenuQuorvel(sousMenu) + sep + UniChaine() + sep + EchappeChampMenuQuorvel(code);
}

InfoElementMenuQuorvel InfoMenuQuorvel::CreeInfoElementMenu(UniChaine const &ligne, bool &ok)
{
    ok = false;
    InfoElementMenuQuorvel element;
    std::vector<UniChaine> const champs = UniChaineJetonise(ligne, u'/', true, true);
    if (champs.size() < 9)
        return element;
    element.niveau = champs[0].DonneEntier();
    element.visible = champs[1] == UniChaine(u"oui");
    element.libelle = champs[2];
    element.libelleHote = champs[3];
    element.description = champs[4];
    element.parent = champs[5];
    element.sousMenu = champs[6] == UniChaine(u"oui");
    element.texteLibre = champs[7];
    element.code = champs[8];
    ok = true;
    return element;
}

UniChaine InfoMenuQuorvel::DonneConfigurationParDefaut() const
{
    UniChaine texte;
    bool premier = true;
    for (EntreeDefautMenuQuorvel const &e : kConfigurationDefautMenuQuorvel) {
        if (!premier)
            texte += UniChaine(u"\n");
        premier = false;
        texte += DonneRepresentationInfosElementMenu(e.niveau, e.visible, LocaliseDansLib(e.libelle),
                                                     LocaliseDansLib(e.description), UniChaine(e.parent), false,
                                                     UniChaine(e.code));
    }
    return texte;
}

// ---- Counts, levels and lists ----

void InfoMenuQuorvel::ComptabiliseNbElementsParNiveau(InfoElementMenuQuorvel const &element, int &correcteur,
                                                      int &dicos2, int &guides2, int &dicos3, int &guides3) const
{
    if (element.libelle == TraductionCorrecteurMenuQuorvel())
        correcteur = element.niveau;
    bool const dico = element.parent == UniChaine(kParentDicosMenuQuorvel);
    bool const guide = element.parent == UniChaine(kParentGuidesMenuQuorvel);
    if (element.niveau == 2) {
        dicos2 += dico ? 1 : 0;
        guides2 += guide ? 1 : 0;
    } else if (element.niveau == 3) {
        dicos3 += dico ? 1 : 0;
        guides3 += guide ? 1 : 0;
    }
}

void InfoMenuQuorvel::MetsMenusNiveaux(int correcteur, int dicos2, int guides2, int dicos3, int guides3)
{
    int const d = dicos3 >= 1 ? 2 : (dicos2 >= 1 ? 1 : 0);
    int const g = guides3 >= 1 ? 2 : (guides2 >= 1 ? 1 : 0);
    possedeMenuQuorvel = d == 2 || g == 2 || correcteur >= 2;
    if (possedeMenuQuorvel) {
        niveauDictionnaires = d == 2 ? 2 : 0;
        niveauGuides = g == 2 ? 2 : 0;
    } else {
        niveauDictionnaires = d;
        niveauGuides = g;
    }
}

void InfoMenuQuorvel::RemplisListesPreferences()
{
    listeNiveau1.clear();
    listeDictionnaires.clear();
    listeGuides.clear();
    int const base = possedeMenuQuorvel ? 2 : 1;
    UniChaine const correcteur = TraductionCorrecteurMenuQuorvel();
    for (InfoElementMenuQuorvel const &e : elements) {
        idElementMenuQuorvel const id = ConvertisCmdIdElementMenu(e.code);
        if (e.parent == UniChaine(kParentGuidesMenuQuorvel)) {
            (e.niveau <= base ? listeNiveau1 : listeGuides).push_back(id);
        } else if (e.parent == UniChaine(kParentDicosMenuQuorvel)) {
            (e.niveau > base ? listeDictionnaires : listeNiveau1).push_back(id);
        } else if (e.libelle == correcteur) {
            listeNiveau1.push_back(id);
        } else if (e.code == UniChaine(u"D0")) {
            dicosSousMenu = e.sousMenu;
            listeNiveau1.push_back(id);
        } else if (e.code == UniChaine(u"G0")) {
            guidesSousMenu = e.sousMenu;
            listeNiveau1.push_back(id);
        }
    }
}

// ---- Look-ups ----

bool InfoMenuQuorvel::DonneElementMenu(UniChaine const &code, InfoElementMenuQuorvel &element) const
{
    for (InfoElementMenuQuorvel const &e : elements)
        if (e.code == code) {
            element = e;
            return true;
        }
    return false;
}

bool InfoMenuQuorvel::DonneElementMenu(idElementMenuQuorvel id, InfoElementMenuQuorvel &element) const
{
    for (InfoElementMenuQuorvel const &e : elements)
        if (ConvertisCmdIdElementMenu(e.code) == id) {
            element = e;
            return true;
        }
    return false;
}

bool InfoMenuQuorvel::DonneInfoElementParDefaut(UniChaine const &code, InfoElementMenuQuorvel &element) const
{
    for (InfoElementMenuQuorvel const &e : elementsParDefaut)
        if (e.code == code) {
            element = e;
            return true;
        }
    return false;
}

void InfoMenuQuorvel::MetsInfoElementParDefaut(idElementMenuQuorvel id, InfoElementMenuQuorvel &element) const
{
    for (InfoElementMenuQuorvel const &e : elementsParDefaut)
        if (ConvertisCmdIdElementMenu(e.code) == id) {
            element = e;
            return;
        }
}

InfoElementMenuQuorvel InfoMenuQuorvel::CreeInfoElementMenuParDefaut(idElementMenuQuorvel id) const
{
    InfoElementMenuQuorvel element;
    MetsInfoElementParDefaut(id, element);
    return element;
}

bool InfoMenuQuorvel::DonneInfoElementEstDsListe(InfoElementMenuQuorvel const &element,
                                                 std::vector<InfoElementMenuQuorvel> const &liste) const
{
    for (InfoElementMenuQuorvel const &e : liste)
        if (e.code == element.code)
            return true;
    return false;
}

bool InfoMenuQuorvel::AjouteInfoElementMenu(std::vector<InfoElementMenuQuorvel> &liste,
                                            InfoElementMenuQuorvel const &element)
{
    idElementMenuQuorvel const id = ConvertisCmdIdElementMenu(element.code);
    for (InfoElementMenuQuorvel const &e : liste)
        if (ConvertisCmdIdElementMenu(e.code) == id)
            return false;
    liste.push_back(element);
    return true;
}

UniChaine InfoMenuQuorvel::PreteNomLongMenuCorrecteur()
{
    InfoElementMenuQuorvel correcteur;
    return DonneElementMenu(eIdCorrecteur, correcteur) ? correcteur.libelleHote : UniChaine();
}

// ---- Host operations: nothing in this class ----

void InfoMenuQuorvel::AjouteElementMenu(void *, UniChaine const &, UniChaine const &, UniChaine const &, int, void *,
                                        void *, void **, bool)
{
}

void InfoMenuQuorvel::AjouteElementMenuPopup(void *, UniChaine const &, UniChaine const &, UniChaine const &, int,
                                             void *, void *, void **, bool)
{
}

void InfoMenuQuorvel::AjouteSeparateurDsMenu(void *, void *) {}

void *InfoMenuQuorvel::CreeElementMenu()
{
    return nullptr;
}

void *InfoMenuQuorvel::CreeListeElementsMenu()
{
    return nullptr;
}

void *InfoMenuQuorvel::DonneElementMenuCorrespondant(UniChaine const &)
{
    return nullptr;
}

void InfoMenuQuorvel::PretesListeElementMenu(void *, void **) {}

void InfoMenuQuorvel::TueListeElementsMenu(void *) {}

void InfoMenuQuorvel::TueElementMenu(void *) {}
