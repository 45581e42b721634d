/*
 * Saves the states of the dictionary pages as XML and rebuilds them from it. DonneXml has the
 * concrete state fill a property tree, each class writing its own keys and calling its base.
 * Reading checks the nesting, parses the text, picks a factory by the stored type code and lets
 * Restaure read the keys back. The factories are registered during static initialisation, so
 * states can be created from XML only after that. Word details such as the long category and the
 * language are not saved as such: they are looked up on first request and cached in the state.
 */
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/EtatGuides.h"

#include <memory>
#include <sstream>
#include <string>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/EtatRimes.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/lexical/TypesOuvrages.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"

namespace {

using boost::property_tree::ptree;

// Deeper text is refused before a tree is built: the tree's own destructor
// recurses once per level.
constexpr int kProfondeurMaxXml = 64;

std::string Utf8(UniChaine const &s) { return to_string(s); }

UniChaine DepuisUtf8(std::string const &s) { return UniChaine(s, UniChaine::kCodageUTF8); }

UniChaine LisChaine(ptree const &arbre, char const *cle)
{
    // A missing key reads as an empty string, exactly like a key that was saved empty; callers
    // cannot tell the two apart.
    return DepuisUtf8(arbre.get<std::string>(cle, std::string()));
}

int32_t LisEntier(ptree const &arbre, char const *cle, int32_t defaut)
{
    // A value that does not convert, or does not fit in 32 bits, takes the
    // default (the reader gives no error for it).
    boost::optional<ptree const &> noeud = arbre.get_child_optional(cle);
    if (!noeud)
        return defaut;
    std::string const &texte = noeud->data();
    try {
        std::size_t lu = 0;
        // stoll skips leading white space and throws when there is no digit or the number exceeds
        // 64 bits. It stops at the first other character and puts the count of characters used in
        // lu. So "12" followed by a line break gives 12, while "12a" leaves lu at 2 of 3 and takes
        // the default.
        long long const valeur = std::stoll(texte, &lu);
        while (lu < texte.size() && (texte[lu] == ' ' || texte[lu] == '\t' || texte[lu] == '\n' || texte[lu] == '\r'))
            ++lu;
        if (lu != texte.size() || valeur < INT32_MIN || valeur > INT32_MAX)
            return defaut;
        return static_cast<int32_t>(valeur);
    } catch (std::exception const &) {
        return defaut;
    }
}

bool LisBooleen(ptree const &arbre, char const *cle)
{
    // Only the exact text "true" counts, which is what the Sauvegarde methods write. A missing
    // key, "1" or "TRUE" reads as false.
    return arbre.get<std::string>(cle, std::string()) == "true";
}

// put replaces a value already stored under the key, so this suits single values only; the lists
// use add, which appends another node of the same name.
void EcrisChaine(ptree &arbre, char const *cle, UniChaine const &valeur) { arbre.put(cle, Utf8(valeur)); }

void EcrisEntier(ptree &arbre, char const *cle, int64_t valeur) { arbre.put(cle, std::to_string(valeur)); }

// Counts the nesting of elements without building anything; comments, CDATA and
// processing instructions are skipped over, so a "<" inside them is not counted.
bool ProfondeurAcceptable(std::string const &texte)
{
    // Number of elements open at the current position; i moves from one "<" to the next, so the
    // text between tags is never looked at.
    int profondeur = 0;
    std::size_t i = 0;
    while ((i = texte.find('<', i)) != std::string::npos) {
        if (texte.compare(i, 4, "<!--") == 0) {
            // The search starts after the four opening characters, so the dashes of "<!--" cannot
            // be taken for part of the closing "-->".
            std::size_t const fin = texte.find("-->", i + 4);
            if (fin == std::string::npos)
                return true; // the parser refuses it
            i = fin + 3;
            continue;
        }
        if (texte.compare(i, 9, "<![CDATA[") == 0) {
            std::size_t const fin = texte.find("]]>", i + 9);
            if (fin == std::string::npos)
                return true;
            i = fin + 3;
            continue;
        }
        if (i + 1 < texte.size() && (texte[i + 1] == '?' || texte[i + 1] == '!')) {
            ++i;
            continue;
        }
        if (i + 1 < texte.size() && texte[i + 1] == '/') {
            --profondeur;
            ++i;
            continue;
        }
        // The tag's end, past quoted attribute values (which may hold "/>").
        std::size_t fin = i + 1;
        // Holds the quote character that opened the current attribute value, or 0 outside one. In
        // <a b="x>y"> the first ">" is passed over because the quote is still open, and the tag
        // ends at the second.
        char guillemet = 0;
        for (; fin < texte.size(); ++fin) {
            char const c = texte[fin];
            if (guillemet) {
                if (c == guillemet)
                    guillemet = 0;
            } else if (c == '"' || c == '\'') {
                guillemet = c;
            } else if (c == '>') {
                break;
            }
        }
        if (fin >= texte.size())
            return true;
        // A self-closing element is not counted, since no closing tag will bring the depth down
        // again: in "<a><b/></a>" the depth rises to 1, stays there at "<b/>" and returns to 0.
        // The limit itself is accepted: 64 open elements pass, the 65th ends the check with false.
        if (texte[fin - 1] != '/' && ++profondeur > kProfondeurMaxXml)
            return false;
        i = fin + 1;
    }
    return true;
}

// The tree of a state's text; false for text that is not XML or nests too deep.
bool LisArbre(UniChaine const &xml, ptree &arbre)
{
    std::string const texte = Utf8(xml);
    // This has to come before read_xml: once a deep tree exists, destroying it is already the
    // problem.
    if (!ProfondeurAcceptable(texte))
        return false;
    try {
        std::istringstream flux(texte);
        boost::property_tree::read_xml(flux, arbre);
        // Empty text, or text with no element, is no state.
        return !arbre.empty();
    } catch (std::exception const &) {
        // After a failed parse the caller finds an empty tree, never a partly filled one.
        arbre.clear();
        return false;
    }
}

EtatAbstrait *RestaureDans(EtatAbstrait *etat, ContextePerso const &perso, ptree const &arbre)
{
    // A factory may return null; it is passed through, so callers can chain the creation and the
    // restoring.
    if (!etat)
        return nullptr;
    try {
        // The call is virtual: the concrete class reads its own keys and calls its base for the
        // rest. The same pointer is returned even when this throws, so ownership stays with the
        // caller and nothing leaks.
        etat->Restaure(perso, arbre);
    } catch (std::exception const &) {
        // Restoring keeps what it read; a later key that failed keeps its default.
    }
    return etat;
}

class EtatDefinitionsLocutionsUsine final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new EtatDefinitionsLocutions; }
};

class EtatFamilleUsine final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new EtatFamille; }
};

class EtatRechercheUsine final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new EtatRecherche; }
};

class EtatMotInconnuUsine final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new EtatMotInconnu; }
};

// Does the same as the hand-written factories above for any state that has a default constructor;
// the state comes out with default values and Restaure fills it.
template <class Etat>
class UsineEtatSimple final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new Etat; }
};

// The registries store bare pointers to these objects, so they need static storage. They also have
// to stay above usinesInscrites: the statics of one source file are initialised in order of
// declaration, and each factory must be constructed before it is registered.
UsineEtatSimple<EtatSynonymes> const usineSynonymes;
UsineEtatSimple<EtatAntonymes> const usineAntonymes;
UsineEtatSimple<EtatConjugaison> const usineConjugaison;
UsineEtatSimple<EtatCitations> const usineCitations;
UsineEtatSimple<EtatHistorique> const usineHistorique;
UsineEtatSimple<EtatWikipedia> const usineWikipedia;
EtatDefinitionsLocutionsUsine const usineDefinitionsLocutions;
EtatFamilleUsine const usineFamille;
EtatRechercheUsine const usineRecherche;
EtatMotInconnuUsine const usineMotInconnu;

// The lambda runs once, during static initialisation, and the bool exists only to trigger it. A
// new kind of state needs a line here, otherwise CreeEtatDepuisXml finds no factory for its type
// and returns null.
[[maybe_unused]] bool const usinesInscrites = [] {
    InscrisUsineEtat(QorvDefs::kDicoDefinitions, &usineDefinitionsLocutions);
    InscrisUsineEtat(QorvDefs::kDicoFamille, &usineFamille);
    InscrisUsineEtat(QorvDefs::kDicoSynonymes, &usineSynonymes);
    InscrisUsineEtat(QorvDefs::kDicoAntonymes, &usineAntonymes);
    InscrisUsineEtat(QorvDefs::kDicoConjugaison, &usineConjugaison);
    InscrisUsineEtat(QorvDefs::kDicoCitations, &usineCitations);
    InscrisUsineEtat(QorvDefs::kDicoHistoire, &usineHistorique);
    InscrisUsineEtat(QorvDefs::kDicoEncyclopedie, &usineWikipedia);
    InscrisUsineEtat(QorvDefs::kDicoRechercheAvancee, &usineRecherche);
    InscrisUsineEtat(QorvDefs::kDicoMotInconnu, &usineMotInconnu);
    InscrisUsineEtat(QorvDefs::kDicoRimes, &DonneUsineEtatRimes());
    // The guide states have a registry of their own, with the fixed key 0 that
    // CreeEtatGuidesDepuisXml looks up. In the main registry a type of 0 never reaches the lookup.
    InscrisUsineEtatSecondaire(0, &DonneUsineEtatGuides());
    return true;
}();

} // namespace

// ---- EtatAbstrait ----

EtatAbstrait::EtatAbstrait(EtatAbstrait const &autre) { CopieDe(autre); }

EtatAbstrait &EtatAbstrait::operator=(EtatAbstrait const &autre)
{
    if (this != &autre)
        CopieDe(autre);
    return *this;
}

EtatAbstrait::~EtatAbstrait() = default;

// The copy constructor and the assignment both go through here, and every Clone relies on one of
// them. A field added to the class must be added here too, or copies silently lose it.
void EtatAbstrait::CopieDe(EtatAbstrait const &autre)
{
    FragmentEncoday = autre.FragmentEncoday;
    IdFlexion = autre.IdFlexion;
    ChaineMot = autre.ChaineMot;
    Ouvrage = autre.Ouvrage;
    NoMot = autre.NoMot;
    TypeDictionnaire = autre.TypeDictionnaire;
    ChaineCourante = autre.ChaineCourante;
    Defilement = autre.Defilement;
    OptionRecherche = autre.OptionRecherche;
    Categorie = autre.Categorie;
    // The title is not carried over, because DonneTitre rebuilds it from the other fields at each
    // call.
    NomEtat = UniChaine();
    courant = autre.courant;
    // A copy is a separate object with one holder of its own, whatever the count of the source.
    compte = 1;
    // The flag travels with the cached details, so a copy of a state that has been looked up does
    // not repeat the lookup.
    infosMotCalculees = autre.infosMotCalculees;
    categorieLongue = autre.categorieLongue;
    langue = autre.langue;
    masqueFormat = autre.masqueFormat;
    typeMot = autre.typeMot;
}

bool EtatAbstrait::EstSansVedette() const { return false; }

bool EtatAbstrait::EstCourant() const { return courant; }

// By default two states are equivalent when they show the same entry; EtatWikipedia and
// EtatConjugaison add a condition of their own.
bool EtatAbstrait::EstEquivalent(EtatAbstrait const *autre) const { return EstMemeEntree(autre); }

// Each concrete class overrides this with its own type. Without the override, a copy made through
// a base pointer would be cut down to the nearest class that has one, losing the added fields and
// the virtual behaviour.
EtatAbstrait *EtatAbstrait::Clone() const { return new EtatAbstrait(*this); }

bool EtatAbstrait::EstMemeEntree(EtatAbstrait const *autre) const
{
    // Only what identifies the entry is compared. Scroll position, search options and the cached
    // word details may differ, and a null argument is never the same entry.
    return autre && TypeDictionnaire == autre->TypeDictionnaire && ChaineMot.Egal(autre->ChaineMot) &&
           ChaineCourante.Egal(autre->ChaineCourante) && IdFlexion.Egal(autre->IdFlexion);
}

void EtatAbstrait::Libere()
{
    // The last holder's call destroys the object, so a state released this way must have been
    // created with new, and the caller must not touch its pointer afterwards.
    if (--compte <= 0)
        delete this;
}

void EtatAbstrait::CalculeInfosMot(ContextePerso const &perso)
{
    if (infosMotCalculees)
        return;
    // Set before the lookup, so a word that cannot be found is not searched for again at each
    // request. The fields then keep the values they had.
    infosMotCalculees = true;
    if (!FragmentEncoday.EstVide()) {
        std::unique_ptr<InterfaceRovavo> const interface = InterfaceRovavo::CreeInstanceUnique(perso);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
            interface ? interface->MotResultatAvecFragmentEncoday(FragmentEncoday, nullptr, false, false) : nullptr);
        if (mot) {
            // This bit is tested first and returns at once: only the two category texts are set,
            // while langue, masqueFormat and typeMot keep their earlier values.
            if (mot->MasqueFormat() & 4u) {
                categorieLongue = static_cast<UniChaine>(TraduisPourApplication("mot inconnu"));
                Categorie = static_cast<UniChaine>(TraduisPourApplication("inconnu"));
                return;
            }
            // The multi-word label wins over the "mots proches" label, even when TousLesResultats
            // is set too.
            if (mot->MasqueFormat() & 0x200u) {
                eLangue const langueAppli = Traductions::DonneLanguePourApplicationCourante();
                categorieLongue =
                    InterfaceRovavo::DonneChaineCategLongueFavoriResultat(perso, kResultatMultimot, langueAppli);
                Categorie = InterfaceRovavo::DonneChaineCategCourteFavoriResultat(perso, kResultatMultimot, langueAppli);
            } else if (OptionRecherche.TousLesResultats) {
                categorieLongue = static_cast<UniChaine>(TraduisPourApplication("mots proches"));
                Categorie = static_cast<UniChaine>(TraduisPourApplication("mots pr."));
            } else {
                // interface cannot be null here, because mot is only obtained through it.
                categorieLongue = interface->DonneCategLongueMot(mot.get(), true, true, true);
                Categorie = mot->ChaineCateg();
            }
            langue = mot->DonneLangue();
            masqueFormat = mot->MasqueFormat();
            typeMot = mot->DonneTypeMot();
            return;
        }
    }
    // Reached when there is no fragment or when the fragment gave no word. An advanced search is
    // then labelled from the text typed, according to whether it contains wildcards, and takes its
    // language from the search options; the other types keep what they had.
    if (TypeDictionnaire == QorvDefs::kDicoRechercheAvancee) {
        eTypResultat const type = InterfaceRovavo::VedetteContientJokers(ChaineMot) ? kResultatVariables
                                                                                    : kResultatCriteres;
        eLangue const langueAppli = Traductions::DonneLanguePourApplicationCourante();
        categorieLongue = InterfaceRovavo::DonneChaineCategLongueFavoriResultat(perso, type, langueAppli);
        Categorie = InterfaceRovavo::DonneChaineCategCourteFavoriResultat(perso, type, langueAppli);
        langue = OptionRecherche.Langue;
    }
}

UniChaine const &EtatAbstrait::DonneTitre(ContextePerso const &perso)
{
    // ChaineCourante stands in when there is no word. With the word "table", the category "nom"
    // and a work named "X", the title becomes "table, nom – X"; an empty category or work drops
    // out along with its separator. The returned reference points to NomEtat, which the next call
    // rewrites.
    NomEtat = ChaineMot.EstVide() ? ChaineCourante : ChaineMot;
    // Must come before Categorie is read, since this is what fills it on the first request.
    CalculeInfosMot(perso);
    if (!Categorie.EstVide()) {
        NomEtat += u", ";
        NomEtat += Categorie;
    }
    if (!Ouvrage.EstVide()) {
        NomEtat += u" \u2013 ";
        NomEtat += Ouvrage;
    }
    return NomEtat;
}

int EtatAbstrait::DonneTypeMot(ContextePerso const &perso)
{
    CalculeInfosMot(perso);
    return typeMot;
}

int EtatAbstrait::DonneMasqueFormat(ContextePerso const &perso)
{
    // Like the other getters of word details, this may start a lookup on its first call, which is
    // why they are not const and need the context.
    CalculeInfosMot(perso);
    return static_cast<int>(masqueFormat);
}

UniChaine const &EtatAbstrait::DonneCategorie(ContextePerso const &perso)
{
    CalculeInfosMot(perso);
    return Categorie;
}

UniChaine const &EtatAbstrait::DonneCategorieLongue(ContextePerso const &perso)
{
    CalculeInfosMot(perso);
    return categorieLongue;
}

eLangue EtatAbstrait::DonneLangue(ContextePerso const &perso)
{
    CalculeInfosMot(perso);
    return langue;
}

void EtatAbstrait::Sauvegarde(ArbreEtat &arbre) const
{
    arbre.put("Version", "1");
    // The stored number is a code obtained by conversion, not the enum value itself; Restaure
    // converts it back with the inverse function.
    EcrisEntier(arbre, "EtatAbstrait.TypeDictionnaire", DonneCodeSauvegardeTypeDictionnaire(TypeDictionnaire));
    EcrisChaine(arbre, "EtatAbstrait.FragmentEncoday", FragmentEncoday);
    EcrisEntier(arbre, "EtatAbstrait.NoMot", NoMot);
    EcrisChaine(arbre, "EtatAbstrait.ChaineCourante", ChaineCourante);
    // A word equal to ChaineCourante is saved as empty, and Restaure fills an empty word from
    // ChaineCourante again.
    EcrisChaine(arbre, "EtatAbstrait.ChaineMot", ChaineMot.Egal(ChaineCourante) ? UniChaine() : ChaineMot);
    EcrisChaine(arbre, "EtatAbstrait.Ouvrage", Ouvrage);
    EcrisEntier(arbre, "EtatAbstrait.Defilement", Defilement);
    InterfaceRovavo_OptionRecherche const &o = OptionRecherche;
    // Six flags take bits 0 to 5 and the language starts at bit 6. RechercheEclair and
    // TousLesResultats with a language of value 2 give 1 + 16 + 128 = 145. Restaure undoes this
    // with the same masks and a shift by 6, so both places have to change together.
    int64_t const options = (o.RechercheEclair ? 1 : 0) | (o.InterjectionEnTete ? 2 : 0) |
                            (o.OptionConvertisseur1 ? 4 : 0) | (o.OptionConvertisseur2 ? 8 : 0) |
                            (o.TousLesResultats ? 16 : 0) | (o.ChangementLangue ? 32 : 0) |
                            (static_cast<int64_t>(o.Langue) << 6);
    EcrisEntier(arbre, "EtatAbstrait.OptionRecherche", options);
    EcrisChaine(arbre, "EtatAbstrait.Categorie", Categorie);
    EcrisChaine(arbre, "EtatAbstrait.IdFlexion", IdFlexion);
    EcrisChaine(arbre, "EtatAbstrait.NomEtat", NomEtat);
}

void EtatAbstrait::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    // The default 17 is the one CreeEtatDepuisXml uses to choose the factory, so for a text
    // without a code the class created and the type read agree.
    TypeDictionnaire = DonneTypeDictionnairePourCodeSauvegarde(LisEntier(arbre, "EtatAbstrait.TypeDictionnaire", 17));
    FragmentEncoday = LisChaine(arbre, "EtatAbstrait.FragmentEncoday");
    NoMot = LisEntier(arbre, "EtatAbstrait.NoMot", 0);
    ChaineCourante = LisChaine(arbre, "EtatAbstrait.ChaineCourante");
    ChaineMot = LisChaine(arbre, "EtatAbstrait.ChaineMot");
    Ouvrage = LisChaine(arbre, "EtatAbstrait.Ouvrage");
    Defilement = LisEntier(arbre, "EtatAbstrait.Defilement", 0);
    int32_t const options = LisEntier(arbre, "EtatAbstrait.OptionRecherche", 0);
    InterfaceRovavo_OptionRecherche &o = OptionRecherche;
    o.RechercheEclair = (options & 1) != 0;
    o.InterjectionEnTete = (options & 2) != 0;
    o.OptionConvertisseur1 = (options & 4) != 0;
    o.OptionConvertisseur2 = (options & 8) != 0;
    o.TousLesResultats = (options & 16) != 0;
    o.ChangementLangue = (options & 32) != 0;
    o.Langue = static_cast<eLangue>(options >> 6);
    Categorie = LisChaine(arbre, "EtatAbstrait.Categorie");
    IdFlexion = LisChaine(arbre, "EtatAbstrait.IdFlexion");
    NomEtat = LisChaine(arbre, "EtatAbstrait.NomEtat");
    // Makes the next getter look the word up again, since the long category, the word type and the
    // format mask are not in the text. If that lookup finds nothing, the Categorie read above
    // remains in use.
    infosMotCalculees = false;
    if (ChaineMot.EstVide())
        ChaineMot = ChaineCourante;
    // A text with a fragment but no inflection key gets the key from the word itself.
    // EstMemeEntree compares IdFlexion, so a state left without it would not match the same entry
    // opened normally. If the word is not found, the key stays empty.
    if (!FragmentEncoday.EstVide() && IdFlexion.EstVide()) {
        std::unique_ptr<InterfaceRovavo> const interface = InterfaceRovavo::CreeInstanceUnique(perso);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
            interface ? interface->MotResultatAvecFragmentEncoday(FragmentEncoday, nullptr, false, false) : nullptr);
        if (mot)
            IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    }
}

UniChaine EtatAbstrait::DonneXml() const
{
    try {
        ptree arbre;
        // The virtual call writes the keys of the concrete class and of its bases. If this or the
        // writing throws, the caller gets an empty string, which LisArbre later refuses as no
        // state.
        Sauvegarde(arbre);
        std::ostringstream flux;
        // An indent of 0 writes the elements without line breaks or padding between them.
        boost::property_tree::write_xml(flux, arbre,
                                        boost::property_tree::xml_writer_make_settings<std::string>(' ', 0, "utf-8"));
        return DepuisUtf8(flux.str());
    } catch (std::exception const &) {
        return UniChaine();
    }
}

// ---- EtatOuvrageHTML ----

EtatOuvrageHTML::~EtatOuvrageHTML() = default;

EtatAbstrait *EtatOuvrageHTML::Clone() const { return new EtatOuvrageHTML(*this); }

void EtatOuvrageHTML::Sauvegarde(ArbreEtat &arbre) const
{
    arbre.put("EtatOuvrageHTML.TriangleGlobal", TriangleGlobal ? "true" : "false");
    EcrisChaine(arbre, "EtatOuvrageHTML.DOMSelection", DOMSelection);
    EcrisChaine(arbre, "EtatOuvrageHTML.PositionsFleches", PositionsFleches);
    // add appends one node per string, where put would keep overwriting the first. Empty strings
    // are written as well, because the position in the list is the only record of the index.
    for (UniChaine const &chaine : Chaines)
        arbre.add("EtatOuvrageHTML.Chaines.Chaine", Utf8(chaine));
    EcrisChaine(arbre, "EtatOuvrageHTML.AncreSelection", AncreSelection);
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatOuvrageHTML::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    TriangleGlobal = LisBooleen(arbre, "EtatOuvrageHTML.TriangleGlobal");
    DOMSelection = LisChaine(arbre, "EtatOuvrageHTML.DOMSelection");
    PositionsFleches = LisChaine(arbre, "EtatOuvrageHTML.PositionsFleches");
    // Cleared first, so slots for which the text has no node end up empty instead of keeping an
    // older value.
    Chaines = {};
    if (boost::optional<ptree const &> const chaines = arbre.get_child_optional("EtatOuvrageHTML.Chaines")) {
        std::size_t i = 0;
        for (auto const &[nom, enfant] : *chaines) {
            // Chaines has a fixed size, so surplus nodes are ignored. Nodes with another name,
            // such as a comment, do not use up an index.
            if (i >= Chaines.size())
                break;
            if (nom == "Chaine")
                Chaines[i++] = DepuisUtf8(enfant.data());
        }
    }
    AncreSelection = LisChaine(arbre, "EtatOuvrageHTML.AncreSelection");
    EtatAbstrait::Restaure(perso, arbre);
}

EtatDefinitionsLocutions::~EtatDefinitionsLocutions() = default;

EtatAbstrait *EtatDefinitionsLocutions::Clone() const { return new EtatDefinitionsLocutions(*this); }

void EtatDefinitionsLocutions::Sauvegarde(ArbreEtat &arbre) const
{
    arbre.put("EtatDefinitionsLocutions.AllerAuxLocutionsFautives", AllerAuxLocutionsFautives ? "true" : "false");
    arbre.put("EtatDefinitionsLocutions.CacherDefDesLocutions", CacherDefDesLocutions ? "true" : "false");
    // An empty list writes no node at all, which is why Restaure asks for an optional child.
    for (UniChaine const &fragment : FragmentsMotsASurligner)
        arbre.add("EtatDefinitionsLocutions.FragmentsMotsASurligner.Mot", Utf8(fragment));
    EtatOuvrageHTML::Sauvegarde(arbre);
}

void EtatDefinitionsLocutions::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    AllerAuxLocutionsFautives = LisBooleen(arbre, "EtatDefinitionsLocutions.AllerAuxLocutionsFautives");
    CacherDefDesLocutions = LisBooleen(arbre, "EtatDefinitionsLocutions.CacherDefDesLocutions");
    if (boost::optional<ptree const &> const fragments =
            arbre.get_child_optional("EtatDefinitionsLocutions.FragmentsMotsASurligner"))
        for (auto const &enfant : *fragments)
            FragmentsMotsASurligner.push_back(DepuisUtf8(enfant.second.data()));
    EtatOuvrageHTML::Restaure(perso, arbre);
}

// ---- EtatOuvrageListe ----

EtatOuvrageListe::~EtatOuvrageListe() = default;

EtatAbstrait *EtatOuvrageListe::Clone() const { return new EtatOuvrageListe(*this); }

void EtatOuvrageListe::Sauvegarde(ArbreEtat &arbre) const
{
    EcrisEntier(arbre, "EtatOuvrageListe.TriColonne", TriColonne);
    EcrisEntier(arbre, "EtatOuvrageListe.TriOrdre", TriOrdre);
    EcrisEntier(arbre, "EtatOuvrageListe.IndexSelection", IndexSelection);
    EcrisEntier(arbre, "EtatOuvrageListe.NoMotSelection", NoMotSelection);
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatOuvrageListe::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    TriColonne = LisEntier(arbre, "EtatOuvrageListe.TriColonne", 0);
    TriOrdre = LisEntier(arbre, "EtatOuvrageListe.TriOrdre", 0);
    IndexSelection = LisEntier(arbre, "EtatOuvrageListe.IndexSelection", 0);
    NoMotSelection = LisEntier(arbre, "EtatOuvrageListe.NoMotSelection", 0);
    EtatAbstrait::Restaure(perso, arbre);
}

EtatFamille::EtatFamille()
{
    // These two fields belong to the base class, so they cannot appear in this constructor's
    // initialiser list and are assigned in its body.
    TriOrdre = 0;
    NoMotSelection = 0;
}

EtatFamille::~EtatFamille() = default;

EtatAbstrait *EtatFamille::Clone() const { return new EtatFamille(*this); }

void EtatFamille::Sauvegarde(ArbreEtat &arbre) const
{
    EcrisEntier(arbre, "EtatFamille.IndexSousArraySelection", IndexSousArraySelection);
    EcrisChaine(arbre, "EtatFamille.ChaineRecherche", ChaineRecherche);
    EtatOuvrageListe::Sauvegarde(arbre);
}

void EtatFamille::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    // The default is -1 here, not 0 as for the other numbers, so that a missing key is not
    // mistaken for index 0.
    IndexSousArraySelection = LisEntier(arbre, "EtatFamille.IndexSousArraySelection", -1);
    ChaineRecherche = LisChaine(arbre, "EtatFamille.ChaineRecherche");
    EtatOuvrageListe::Restaure(perso, arbre);
}

// ---- The states of the synonyms, antonyms, conjugation, citations and history ----

EtatSynonymesAntonymes::~EtatSynonymesAntonymes() = default;

void EtatSynonymesAntonymes::Sauvegarde(ArbreEtat &arbre) const
{
    // The base writes first here, unlike in the other classes. Each class keeps its keys under its
    // own name, so the order does not change what Restaure finds.
    EtatOuvrageHTML::Sauvegarde(arbre);
    EcrisEntier(arbre, "EtatSynonymesAntonymes.NoMotSelection", NoMotSelection);
    EcrisEntier(arbre, "EtatSynonymesAntonymes.PositionCurseurSelection", PositionCurseurSelection);
}

void EtatSynonymesAntonymes::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    EtatOuvrageHTML::Restaure(perso, arbre);
    NoMotSelection = LisEntier(arbre, "EtatSynonymesAntonymes.NoMotSelection", 0);
    PositionCurseurSelection = LisEntier(arbre, "EtatSynonymesAntonymes.PositionCurseurSelection", 0);
}

EtatAbstrait *EtatSynonymes::Clone() const { return new EtatSynonymes(*this); }

EtatAbstrait *EtatAntonymes::Clone() const { return new EtatAntonymes(*this); }

EtatAbstrait *EtatCitations::Clone() const { return new EtatCitations(*this); }

EtatAbstrait *EtatHistorique::Clone() const { return new EtatHistorique(*this); }

bool EtatWikipedia::EstEquivalent(EtatAbstrait const *autre) const
{
    // Two states of this class with different first strings are never equivalent. A null pointer
    // or a state of another class skips this test and is judged by EstMemeEntree alone.
    if (auto const *wiki = dynamic_cast<EtatWikipedia const *>(autre); wiki && !wiki->Chaines[0].Egal(Chaines[0]))
        return false;
    return EstMemeEntree(autre);
}

EtatAbstrait *EtatWikipedia::Clone() const { return new EtatWikipedia(*this); }

// The added fields are listed by hand here and in the assignment; a new one has to go into both,
// or Clone drops it.
EtatConjugaison::EtatConjugaison(EtatConjugaison const &autre)
    : EtatAbstrait(autre), Options(autre.Options), Selection(autre.Selection), PositionFleches(autre.PositionFleches)
{
}

EtatConjugaison &EtatConjugaison::operator=(EtatConjugaison const &autre)
{
    if (this != &autre) {
        EtatAbstrait::operator=(autre);
        Options = autre.Options;
        Selection = autre.Selection;
        PositionFleches = autre.PositionFleches;
    }
    return *this;
}

EtatConjugaison::~EtatConjugaison() = default;

bool EtatConjugaison::EstEquivalent(EtatAbstrait const *autre) const
{
    auto const *const conjugaison = dynamic_cast<EtatConjugaison const *>(autre);
    // The cast gives null for a null argument or another class, which ends the test before Options
    // is read. Selection and PositionFleches are not compared.
    return conjugaison && OptionsSontEquivalentes(Options, conjugaison->Options) && EstMemeEntree(autre);
}

EtatAbstrait *EtatConjugaison::Clone() const { return new EtatConjugaison(*this); }

void EtatConjugaison::Sauvegarde(ArbreEtat &arbre) const
{
    EcrisEntier(arbre, "EtatConjugaison.Selection", Selection);
    EcrisChaine(arbre, "EtatConjugaison.OptionsConjugaison", JoinsOptionsConjugaison(Options));
    EcrisChaine(arbre, "EtatConjugaison.PositionFleches", PositionFleches);
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatConjugaison::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    // The options are emptied first and replaced only after a successful split, so text that
    // cannot be split leaves none set.
    Options = OptionsConjugaisonEtat();
    OptionsConjugaisonEtat lues;
    if (SepareOptionsConjugaison(LisChaine(arbre, "EtatConjugaison.OptionsConjugaison"), lues))
        Options = lues;
    PositionFleches = LisChaine(arbre, "EtatConjugaison.PositionFleches");
    int32_t const selection = LisEntier(arbre, "EtatConjugaison.Selection", 0);
    // A value outside 16 bits becomes 0 instead of being cut down: a plain cast would turn 40000
    // into -25536.
    Selection = selection >= INT16_MIN && selection <= INT16_MAX ? static_cast<int16_t>(selection) : 0;
    EtatAbstrait::Restaure(perso, arbre);
}

UniChaine JoinsOptionsConjugaison(OptionsConjugaisonEtat const &options)
{
    // Names may contain the separator, so "|" and "\" get a "\" in front. An option named "a|b"
    // with the value 3 is written as a\|b|3. Values are plain digits and need no escaping.
    auto const echappe = [](UniChaine const &texte) {
        std::u16string e;
        for (char16_t c : texte.Texte()) {
            if (c == u'|' || c == u'\\')
                e.push_back(u'\\');
            e.push_back(c);
        }
        return e;
    };
    std::u16string texte;
    bool premier = true;
    for (auto const &[nom, valeur] : options) {
        if (!premier)
            texte.push_back(u'|');
        premier = false;
        texte += echappe(nom);
        texte.push_back(u'|');
        texte += UniChaine(std::to_string(valeur), UniChaine::kCodageUTF8).Texte();
    }
    return UniChaine(texte);
}

bool SepareOptionsConjugaison(UniChaine const &texte, OptionsConjugaisonEtat &options)
{
    options = OptionsConjugaisonEtat();
    // No text means no options, which is valid: JoinsOptionsConjugaison writes exactly that for an
    // empty set.
    if (texte.EstVide())
        return true;
    // Starts with one empty piece and gains one per unescaped "|". The text a\|b|3 gives the two
    // pieces "a|b" and "3".
    std::vector<std::u16string> morceaux(1);
    bool echappe = false;
    for (char16_t c : texte.Texte()) {
        if (echappe) {
            morceaux.back().push_back(c);
            echappe = false;
        } else if (c == u'\\') {
            echappe = true;
        } else if (c == u'|') {
            morceaux.emplace_back();
        } else {
            morceaux.back().push_back(c);
        }
    }
    // Names and values alternate, so an odd count means a name without its value. The whole text
    // is then refused, and options stays empty as set at the start.
    if (morceaux.size() % 2 != 0)
        return false;
    OptionsConjugaisonEtat lues;
    for (std::size_t i = 0; i + 1 < morceaux.size(); i += 2) {
        // A value that is no unsigned 32-bit number leaves its option out: the
        // tables then take that option's default.
        std::u16string const &v = morceaux[i + 1];
        // The largest value, 4294967295, has 10 digits. Longer text is dropped here, so the 64-bit
        // sum below cannot overflow; 9999999999 passes this test and fails the comparison with
        // UINT32_MAX.
        if (v.empty() || v.size() > 10)
            continue;
        uint64_t valeur = 0;
        bool chiffres = true;
        for (char16_t c : v) {
            chiffres = chiffres && c >= u'0' && c <= u'9';
            if (chiffres)
                valeur = valeur * 10 + static_cast<uint64_t>(c - u'0');
        }
        if (!chiffres || valeur > UINT32_MAX)
            continue;
        // When a name occurs twice, the last valid value wins.
        lues[UniChaine(morceaux[i])] = static_cast<unsigned>(valeur);
    }
    options = lues;
    return true;
}

// ---- Factories ----

UsineEtat::~UsineEtat() = default;

RegistreUsinesEtat &DonneRegistreUsinesEtat()
{
    // A static inside a function is created at the first call. Registration runs during static
    // initialisation, and this way the map exists by then, whichever source file is initialised
    // first.
    static RegistreUsinesEtat registre;
    return registre;
}

RegistreUsinesEtat &DonneRegistreUsinesEtatSecondaire()
{
    static RegistreUsinesEtat registre;
    return registre;
}

// The registry does not own the factory, and registering the same type again replaces the earlier
// entry.
void InscrisUsineEtat(int32_t typeOuvrage, UsineEtat const *usine) { DonneRegistreUsinesEtat()[typeOuvrage] = usine; }

void InscrisUsineEtatSecondaire(int32_t cle, UsineEtat const *usine)
{
    DonneRegistreUsinesEtatSecondaire()[cle] = usine;
}

EtatAbstrait *CreeEtatDepuisXml(ContextePerso const &perso, UniChaine const &xml)
{
    ptree arbre;
    if (!LisArbre(xml, arbre))
        return nullptr;
    // The code is read here only to choose the class; Restaure reads it again to set the state's
    // own TypeDictionnaire.
    int32_t type = DonneTypeDictionnairePourCodeSauvegarde(LisEntier(arbre, "EtatAbstrait.TypeDictionnaire", 17));
    EtatAbstrait *etat = nullptr;
    try {
        // Type 0 has no factory: it gives a plain EtatAbstrait, which holds just the common
        // fields.
        if (type == 0) {
            etat = new EtatAbstrait;
        } else {
            // Type 1 is built by the factory of type 17. The change affects the lookup only, not
            // the TypeDictionnaire that Restaure sets.
            if (type == 1)
                type = 17;
            RegistreUsinesEtat const &registre = DonneRegistreUsinesEtat();
            auto const usine = registre.find(type);
            // An unknown type gives null, as do unreadable text and a factory that throws, so
            // callers must test the result. Otherwise the new state belongs to the caller.
            if (usine == registre.end() || !usine->second)
                return nullptr;
            etat = usine->second->CreeEtat();
        }
    } catch (std::exception const &) {
        return nullptr;
    }
    return RestaureDans(etat, perso, arbre);
}

bool RestaureEtatDepuisXml(ContextePerso const &perso, UniChaine const &xml, EtatAbstrait &etat)
{
    ptree arbre;
    if (!LisArbre(xml, arbre))
        return false;
    // The class of etat is not compared with the type stored in the text; keys it does not find
    // take their defaults. The true returned below therefore means that the text was read as XML,
    // not that each key was present.
    RestaureDans(&etat, perso, arbre);
    return true;
}

EtatAbstrait *CreeEtatGuidesDepuisXml(ContextePerso const &perso, UniChaine const &xml)
{
    RegistreUsinesEtat const &registre = DonneRegistreUsinesEtatSecondaire();
    // The type code in the text plays no part here: whatever it says, the factory registered under
    // 0 creates the state.
    auto const usine = registre.find(0);
    if (usine == registre.end() || !usine->second)
        return nullptr;
    ptree arbre;
    if (!LisArbre(xml, arbre))
        return nullptr;
    return RestaureDans(usine->second->CreeEtat(), perso, arbre);
}
