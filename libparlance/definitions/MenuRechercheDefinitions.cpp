// The quick-search menu of the definitions article: ready-made advanced
// searches on the word (the definitions that contain it, the words it
// translates, its anagrams, the compound words built with it), each saved as
// the query its link carries.

#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/searchcriteria/ConstructeursRequetes.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

using Conv = XMLConvertisseurDefinitionsML;
using Gen = XMLGenerateurDefinitionsImpl;

namespace {

// One context string serves every label built by ChainePourRechRapide, so the texts of this menu
// are all looked up under it.
constexpr char kContexteMenu[] = "Lien vers la recherche avancée à partir de la colonne des précisions des définitions.";

using Options = CritereRechercheAvancee::TableOptionsRequete;
using Affichage = CritereRechercheAvancee::TableOptionsAffichage;

// The shift is done on 64 bits, so langue must lie between 0 and 63: language 2 gives 4. A valid
// language never gives 0, which leaves 0 free to mean "no language" for SerialiseRequete.
uint64_t BitLangue(eLangue langue)
{
    return uint64_t{1} << static_cast<int>(langue);
}

} // namespace

// Only the "contains" search has a shorter label; the other kinds return the same text whatever
// abrege says. A value outside the listed kinds falls through the switch and yields a
// default-built string.
ChaineLocalisable Conv::ChainePourRechRapide(Gen::typRechRapide type, bool abrege)
{
    switch (type) {
    case Gen::rrDefinitionContient:
        return abrege ? ChaineLocalisable("Contient", kContexteMenu, "Ling")
                      : ChaineLocalisable("Définition contient", kContexteMenu, "Ling");
    case Gen::rrAnagrammes:
        return ChaineLocalisable("Anagrammes de", kContexteMenu, "Ling");
    case Gen::rrTraduitPar:
        return ChaineLocalisable("Traduit par", kContexteMenu, "Ling");
    case Gen::rrMotComposeAvec:
        return ChaineLocalisable("Mot composé avec", kContexteMenu, "Ling");
    }
    return ChaineLocalisable();
}

bool Conv::TrouveMotDansDefinitions(int32_t)
{
    return false;
}

// Without a dictionary interface the answer is no, so the menu simply goes without the
// compound-word entry.
bool Conv::ApparaitDansMotsComposes(int32_t noMot)
{
    InterfaceRovavoImpl *interface = _PreteInterfaceRovavo();
    return interface && interface->AMotsComposes(noMot);
}

// The word is dereferenced untested: callers check it for null first, as SerialiseRequeteMot does
// before it reaches this through ValeurRechercheAvanceePourMot.
UniChaine Conv::DonneChaineRecherche(MotResultatImpl const *mot)
{
    return mot->ChaineCateg();
}

bool Conv::ADesAnagrammes()
{
    MotResultatImpl *mot = _MotResultat();
    InterfaceRovavoImpl *interface = _PreteInterfaceRovavo();
    if (!mot || !interface)
        return false;
    // Both counters start at 0, so a lookup that finds nothing and leaves them alone answers no.
    // Only nbResultats is read afterwards.
    int nbResultats = 0;
    int nbFormes = 0;
    interface->DonneListeAnagrammes(mot->ChaineMot(), 33, false, nullptr, nbResultats, nbFormes,
                                    1u << DonneLangue(), nullptr);
    // The word is always its own anagram.
    return nbResultats > 1;
}

// Binds the text to the identity of one dictionary entry: its category, inflection, language,
// number and dictionary. The text comes separately because the caller searches on a form of its
// own choosing. The unnamed flag has no effect, and mot must not be null.
ValeurRechercheAvancee Conv::ValeurRechercheAvanceePourMot(MotResultatImpl *mot, UniChaine const &texte, bool,
                                                           uint32_t noFlexion)
{
    nbk::ListeC<unsigned char> flexions;
    flexions.Ajoute(static_cast<unsigned char>(noFlexion & 0xFF));
    return ValeurRechercheAvancee(texte, DonneChaineRecherche(mot), static_cast<unsigned>(mot->DonneCategInterne()),
                                  flexions, mot->DonneLangue(), static_cast<unsigned>(mot->NoMot()), mot->IdentDico());
}

namespace {

// A word-valued ready-made query saved with its options; the language bit
// chosen by the caller (0: the option is left out).
UniChaine SerialiseRequete(Conv::Constructeur constructeur, ContextePerso const &contexte,
                           ValeurRechercheAvancee const &valeur, uint64_t bitLangue)
{
    // The same two tables go to the constructor and then to the serialisation, so the saved query
    // carries the options its criterion was built with. When the constructor returns no criterion,
    // the result is an empty string.
    Options options;
    Affichage affichage;
    if (bitLangue != 0)
        options[rdico::BitsLanguesActives] = bitLangue;
    auto critere = constructeur(contexte, valeur, false, options, affichage);
    return critere ? critere->SerialiseDansChaineAvecOptions(options, affichage) : UniChaine();
}

} // namespace

// Common path of the queries that search on the headword itself; the caller supplies only the
// constructor and the language bit. The text is the canonical form without affix, not the
// inflected form that was looked up. A missing word or context gives an empty string.
UniChaine Conv::SerialiseRequeteMot(Constructeur constructeur, uint64_t bitLangue)
{
    MotResultatImpl *mot = _MotResultat();
    ContextePerso const *contexte = DonneContexte();
    if (!mot || !contexte)
        return UniChaine();
    ValeurRechercheAvancee const valeur =
        ValeurRechercheAvanceePourMot(mot, ChaineFormeCanoniqueSansAffixe(), true, static_cast<uint16_t>(valeur16));
    return SerialiseRequete(constructeur, *contexte, valeur, bitLangue);
}

UniChaine Conv::ChaineSerialiseRADefinitionContient()
{
    // The word is tested here as well as in SerialiseRequeteMot, because its language is read
    // before that call is made.
    MotResultatImpl const *mot = _MotResultat();
    return mot ? SerialiseRequeteMot(&CritereRechercheAvanceDefinitionContient, BitLangue(mot->DonneLangue()))
               : UniChaine();
}

UniChaine Conv::ChaineSerialiseRATraduitPar()
{
    MotResultatImpl const *mot = _MotResultat();
    ContextePerso const *contexte = DonneContexte();
    if (!mot || !contexte)
        return UniChaine();
    // The first active language other than the word's; none when there is no other.
    uint64_t bit = 0;
    uint32_t const actives = contexte->DonnePrefs().LanguesActives();
    // The test on bit ends the loop at the first match, so the lowest-numbered language wins. With
    // languages 1 and 2 active (actives = 6) and a word of language 1, 0 is inactive, 1 is the
    // word's own, and 2 gives bit 4. With only language 1 active, bit stays 0 and the query
    // carries no language option.
    for (int langue = 0; langue <= 3 && bit == 0; ++langue)
        if ((actives & (1u << langue)) && langue != static_cast<int>(mot->DonneLangue()))
            bit = uint64_t{1} << langue;
    return SerialiseRequeteMot(&CritereRechercheAvanceTraduitPar, bit);
}

UniChaine Conv::ChaineSerialiseRAMotComposeContient()
{
    MotResultatImpl const *mot = _MotResultat();
    return mot ? SerialiseRequeteMot(&CritereRechercheAvanceMotComposeContient, BitLangue(mot->DonneLangue()))
               : UniChaine();
}

// Anagrams depend on the letters of the inflected form shown, not on the dictionary entry, so this
// query takes a plain string and bypasses SerialiseRequeteMot.
UniChaine Conv::ChaineSerialiseRAAnagrammes(std::shared_ptr<Gen::Morphologie> const &morpho)
{
    MotResultatImpl *mot = _MotResultat();
    ContextePerso const *contexte = DonneContexte();
    if (!mot || !contexte || !morpho)
        return UniChaine();
    Options options;
    Affichage affichage;
    options[rdico::BitsLanguesActives] = BitLangue(mot->DonneLangue());
    // Work on a copy: the cleaning strips the markup from the searched text, while the form itself
    // keeps it for display.
    UniChaine texte = morpho->forme;
    texte.NettoieHTML();
    auto critere = CritereRechercheAvanceAnagrammes(*contexte, texte, false, options, affichage);
    return critere ? critere->SerialiseDansChaineAvecOptions(options, affichage) : UniChaine();
}

// Appends to the generator's list without clearing it, so a second call would repeat the entries.
// The order of the blocks is the order of the menu. The forms and aTraductionsSignalees must be
// set beforehand, since they decide which entries appear. Nothing is added once more than one word
// is stacked.
void Conv::ConstruitMenuRechercheRapide()
{
    MotResultatImpl *mot = _MotResultat();
    if (!mot || SansMenuRechercheRapide(mot) || pileMots.size() > 1)
        return;
    ContextePerso const *contexte = DonneContexte();
    Gen &gen = *generateur;
    UniChaine const vedette = gen.DonneFormeCanonique();
    auto Texte = [contexte](ChaineLocalisable const &c) {
        if (contexte)
            return static_cast<UniChaine>(Localiser(*contexte, c));
        // With no context there is nothing to localise against, so the source text is used. The
        // std::string keeps the characters alive and null-terminated until the UniChaine is built.
        return UniChaine(std::string(c.Chaine()).c_str(), UniChaine::kCodageUTF8, -1);
    };
    auto ajoute = [&](Gen::typRechRapide type, UniChaine const &texte, UniChaine const &lien) {
        Gen::EntreeRechercheRapide entree;
        ChaineLocalisable const nom = ChainePourRechRapide(type, false);
        ChaineLocalisable const abrege = ChainePourRechRapide(type, true);
        entree.nom = Texte(nom);
        entree.nomAbregay = Texte(abrege);
        entree.mot = texte;
        entree.lien = lien;
        entree.type = type;
        gen.recherchesRapides.push_back(std::move(entree));
    };
    // Fetched once so that the label and the link of the anagram entry speak of the same form. It
    // is null when no form was recorded, and the test below then also spares the anagram lookup.
    std::shared_ptr<Gen::Morphologie> const courante = gen.morphologie.MorphoCourante();
    if (TrouveMotDansDefinitions(mot->NoMot()))
        ajoute(Gen::rrDefinitionContient, vedette, ChaineSerialiseRADefinitionContient());
    if (aTraductionsSignalees)
        ajoute(Gen::rrTraduitPar, vedette, ChaineSerialiseRATraduitPar());
    if (courante && ADesAnagrammes())
        ajoute(Gen::rrAnagrammes, courante->forme, ChaineSerialiseRAAnagrammes(courante));
    if (ApparaitDansMotsComposes(mot->NoMot()))
        ajoute(Gen::rrMotComposeAvec, vedette, ChaineSerialiseRAMotComposeContient());
}
