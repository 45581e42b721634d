/*
 * Writes and reads the records of a word's definitions field by field, with no tag or length
 * between fields, so each Lis must take the fields in exactly the order its Ecris put them.
 * Definitions refer to one another by 64-bit keys rather than by pointers. A record's
 * DonneDefinitions therefore hands its keys to Aplatis, which asks the reader for each one and
 * gathers the results in reading order. Counts are checked before their loops, and string decoding
 * failures are turned into the deserialisation error, so that damaged data surfaces as one kind of
 * exception. The end of the code covers the pair of three-byte addresses and the ownership of the
 * reader's two streams.
 */
#include "libparlance/readers/DonneesDefinitionsML.h"

#include <set>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/models/ListesMarquesAtomes.h"
#include "libparlance/types/SerialiseurListeNoAtomes.h"
#include "libparlance/engine/CurseurBorne.h"

namespace {

// Decodes on 64 bits, then narrows. The fields read this way are written from uint32_t members, so
// the cast drops nothing from a record written here.
uint32_t LisElias32(nbk::FluxEntree &flux)
{
    uint64_t valeur = 0;
    nbk::SerialiseurVarElias::Lis(flux, &valeur);
    return static_cast<uint32_t>(valeur);
}

uint64_t LisElias64(nbk::FluxEntree &flux)
{
    uint64_t valeur = 0;
    nbk::SerialiseurVarElias::Lis(flux, &valeur);
    return valeur;
}

uint8_t LisOctet(nbk::FluxEntree &flux)
{
    unsigned char octet = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &octet);
    return octet;
}

// Appends each definition of the keys, followed by its own sub-definitions; a
// key already followed is skipped, so that a cycle in the data ends. The walk
// keeps its own stack: a chain of sub-definitions as long as the file allows
// must not exhaust the thread's.
void Aplatis(nbk::ListeC<uint64_t> const &cles, DonneesDefinitionsML &donnees, std::set<uint64_t> &vues,
             ListeDefinitionsML &resultat)
{
    // A key list being walked and the index of its next key. The list is pointed to, not copied,
    // so it must outlive its entry on the stack.
    struct Niveau {
        nbk::ListeC<uint64_t> const *cles;
        uint64_t suivante;
    };
    // Example: the keys are {5, 9} and definition 5 has the sub-definitions {7, 5}. The walk adds
    // 5, goes down to add 7, meets 5 again and skips it, then comes back up to add 9: the result
    // is 5, 7, 9.
    std::vector<Niveau> pile{{&cles, 0}};
    while (!pile.empty()) {
        Niveau &niveau = pile.back();
        if (niveau.suivante >= niveau.cles->Taille()) {
            pile.pop_back();
            continue;
        }
        // The index moves on before any descent, so the walk resumes at the following key once the
        // sub-definitions are done.
        uint64_t const cle = (*niveau.cles)[niveau.suivante++];
        // The key is marked before the look-up, so one that has no definition is also asked for
        // only once.
        if (!vues.insert(cle).second)
            continue;
        std::shared_ptr<StructureDefML> const def = donnees.DonneStructureDef(cle);
        if (!def)
            continue;
        // The result holds the definition, and so its list, while it is walked.
        resultat.push_back(def);
        // This may reallocate the stack and leave niveau dangling, so nothing may use niveau after
        // it; the next turn takes back() afresh. The pointer to the list stays good when resultat
        // grows, because that moves the shared pointers and not the definitions.
        pile.push_back({&def->IdsSousDefinitions, 0});
    }
}

} // namespace

// ---- Lists and strings ----

uint64_t SerialiseListeIdDefML(nbk::FluxSortie &flux, nbk::ListeC<uint64_t> const &cles)
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, cles.Taille());
    for (uint64_t cle : cles)
        nbk::SerialiseurVarElias::Ecris(flux, cle);
    return debut;
}

void DeserialiseListeIdDefML(nbk::FluxEntree &flux, nbk::ListeC<uint64_t> &cles)
{
    // The keys are added to whatever the list already holds, so a record should be read into a
    // fresh object.
    uint64_t const n = LisElias64(flux);
    // Comes before the loop so that a damaged count is refused at once, instead of filling the
    // list until the stream runs out.
    CurseurBorne::VerifieCompte(flux, n);
    for (uint64_t i = 0; i < n; ++i)
        cles.Ajoute(LisElias64(flux));
}

void EcrisChaineCodee(nbk::FluxSortie &flux, nbk::ChaineN const &chaine, nbk::CodeHuffmanUniChaine &code)
{
    code.EncodeTouteLaChaineAvecLongueur(chaine, flux);
}

nbk::ChaineN LisChaineCodee(nbk::FluxEntree &flux, nbk::CodeHuffmanUniChaine const &code)
{
    nbk::ChaineN chaine;
    // Callers of the Lis methods then need to handle only ErreurDeserialisation, whether the
    // stream ends early or the codes are bad.
    try {
        code.DecodeLeFluxAvecLongueur(flux, chaine);
    } catch (nbk::exceptions::TableNonValide const &e) {
        // Codes running past the data: a damaged record.
        throw nbk::exceptions::ErreurDeserialisation(e.Explication());
    }
    return chaine;
}

uint64_t SerialiseListeChaineDefinitions(nbk::FluxSortie &flux, nbk::ListeC<nbk::ChaineN> const &chaines,
                                         nbk::CodeHuffmanUniChaine &code, nbk::CodeHuffmanCalculUniChaine *calcul)
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, chaines.Taille());
    for (nbk::ChaineN const &chaine : chaines) {
        // The statistics go to calcul while the bytes are produced with code; a null calcul only
        // skips the counting.
        if (calcul != nullptr)
            calcul->AugmenteCodeAvecDonnees(chaine);
        EcrisChaineCodee(flux, chaine, code);
    }
    return debut;
}

uint64_t SerialiseListeChaineCartePatrimoine(nbk::FluxSortie &flux, nbk::ListeC<nbk::ChaineN> const &chaines,
                                             nbk::CodeHuffmanUniChaine &code)
{
    return SerialiseListeChaineDefinitions(flux, chaines, code, nullptr);
}

void DeserialiseListeChaineDefinitions(nbk::FluxEntree &flux, nbk::ListeC<nbk::ChaineN> &chaines,
                                       nbk::CodeHuffmanUniChaine const &code)
{
    uint64_t const n = LisElias64(flux);
    CurseurBorne::VerifieCompte(flux, n);
    for (uint64_t i = 0; i < n; ++i)
        chaines.Ajoute(LisChaineCodee(flux, code));
}

// ---- Records ----

StructureChMarquesML::~StructureChMarquesML() = default;

uint64_t StructureChMarquesML::Ecris(nbk::FluxSortie &flux) const
{
    // The position is taken first because the record opens with a coded string, and
    // EcrisChaineCodee returns nothing.
    uint64_t const debut = flux.DonnePosition();
    EcrisChaineCodee(flux, Chaine, DonneCode());
    EcrisListeMarques(flux, Marques);
    nbk::Serialiseur<unsigned char>::Ecris(flux, Affichage);
    return debut;
}

void StructureChMarquesML::Lis(nbk::FluxEntree &flux)
{
    Chaine = LisChaineCodee(flux, DonneCode());
    LisListeMarques(flux, Marques);
    Affichage = LisOctet(flux);
}

uint64_t StructureDefVarSyn::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, NoMot);
    nbk::SerialiseurVarElias::Ecris(flux, NoSecondaire);
    EcrisListeMarques(flux, Marques);
    return debut;
}

void StructureDefVarSyn::Lis(nbk::FluxEntree &flux)
{
    NoMot = LisElias32(flux);
    NoSecondaire = LisElias32(flux);
    LisListeMarques(flux, Marques);
}

StructureDefListePatrimoineML::~StructureDefListePatrimoineML() = default;

uint64_t StructureDefListePatrimoineML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = flux.DonnePosition();
    EcrisChaineCodee(flux, TexteCarte, DonneCode());
    EcrisChaineCodee(flux, TexteSurligne, DonneCode());
    SerialiseListeChaineCartePatrimoine(flux, Cartes, DonneCode());
    nbk::SerialiseurVarElias::Ecris(flux, NoMot);
    return debut;
}

void StructureDefListePatrimoineML::Lis(nbk::FluxEntree &flux)
{
    TexteCarte = LisChaineCodee(flux, DonneCode());
    TexteSurligne = LisChaineCodee(flux, DonneCode());
    DeserialiseListeChaineDefinitions(flux, Cartes, DonneCode());
    // NoMot comes last in the stored form although the class declares it first; the stored order
    // is the one that counts.
    NoMot = LisElias32(flux);
}

StructureDefLienUnescoML::~StructureDefLienUnescoML() = default;

uint64_t StructureDefLienUnescoML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = flux.DonnePosition();
    EcrisChaineCodee(flux, Adresse, DonneCode());
    EcrisChaineCodee(flux, Titre, DonneCode());
    return debut;
}

void StructureDefLienUnescoML::Lis(nbk::FluxEntree &flux)
{
    Adresse = LisChaineCodee(flux, DonneCode());
    Titre = LisChaineCodee(flux, DonneCode());
}

StructureDefML::~StructureDefML() = default;

uint64_t StructureDefML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = flux.DonnePosition();
    nbk::CodeHuffmanUniChaine &code = DonneCode();
    // When a code is being built, the text, examples, notes, sub-levels and maps are counted here.
    // Strings written by EcrisPropre are not, so the concrete class has to count its own.
    nbk::CodeHuffmanCalculUniChaine *calcul = DonneCalculCode();
    if (calcul != nullptr)
        calcul->AugmenteCodeAvecDonnees(Texte);
    EcrisChaineCodee(flux, Texte, code);
    EcrisListeMarques(flux, Marques);
    // The concrete part sits in the middle of the record and its size is not stored. LisPropre
    // must consume exactly what EcrisPropre wrote, or all the fields after it are read from the
    // wrong place.
    EcrisPropre(flux);
    SerialiseListeChaineDefinitions(flux, Exemples, code, calcul);
    SerialiseListeChaineDefinitions(flux, Notes, code, calcul);
    SerialiseListeIdDefML(flux, IdsSousDefinitions);
    nbk::SerialiseurVarElias::Ecris(flux, VarSyns.Taille());
    for (StructureDefVarSyn const &v : VarSyns)
        v.Ecris(flux);
    SerialiseListeChaineDefinitions(flux, SousNiveaux, code, calcul);
    SerialiseListeChaineDefinitions(flux, Cartes, code, calcul);
    nbk::SerialiseurVarElias::Ecris(flux, NoSens);
    nbk::SerialiseurVarElias::Ecris(flux, Complement);
    nbk::Serialiseur<unsigned char>::Ecris(flux, Indicateur);
    return debut;
}

void StructureDefML::Lis(nbk::FluxEntree &flux)
{
    nbk::CodeHuffmanUniChaine const &code = DonneCode();
    Texte = LisChaineCodee(flux, code);
    LisListeMarques(flux, Marques);
    LisPropre(flux);
    DeserialiseListeChaineDefinitions(flux, Exemples, code);
    DeserialiseListeChaineDefinitions(flux, Notes, code);
    DeserialiseListeIdDefML(flux, IdsSousDefinitions);
    uint64_t const n = LisElias64(flux);
    // A variant takes at least 3 bytes.
    CurseurBorne::VerifieCompte(flux, n, 3);
    for (uint64_t i = 0; i < n; ++i) {
        // A new object on each turn, so that the marks of one variant cannot carry over into the
        // next.
        StructureDefVarSyn v;
        v.Lis(flux);
        VarSyns.Ajoute(std::move(v));
    }
    DeserialiseListeChaineDefinitions(flux, SousNiveaux, code);
    DeserialiseListeChaineDefinitions(flux, Cartes, code);
    NoSens = LisElias32(flux);
    // Complement is a 64-bit field; LisElias32 would cut off its upper half.
    Complement = LisElias64(flux);
    Indicateur = LisOctet(flux);
}

ListeDefinitionsML StructureDefML::DonneDefinitions(DonneesDefinitionsML &donnees) const
{
    ListeDefinitionsML resultat;
    // The set starts empty and this definition's own key is not in it. If definition 1 lists 2 and
    // 2 lists 1, calling this on 1 gives 2, then 1.
    std::set<uint64_t> vues;
    Aplatis(IdsSousDefinitions, donnees, vues, resultat);
    return resultat;
}

StructureDefSectionML::~StructureDefSectionML() = default;

uint64_t StructureDefSectionML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = flux.DonnePosition();
    EcrisChaineCodee(flux, Titre, DonneCode());
    SerialiseListeIdDefML(flux, IdsDefinitions);
    return debut;
}

void StructureDefSectionML::Lis(nbk::FluxEntree &flux)
{
    Titre = LisChaineCodee(flux, DonneCode());
    DeserialiseListeIdDefML(flux, IdsDefinitions);
}

ListeDefinitionsML StructureDefSectionML::DonneDefinitions(DonneesDefinitionsML &donnees) const
{
    ListeDefinitionsML resultat;
    std::set<uint64_t> vues;
    Aplatis(IdsDefinitions, donnees, vues, resultat);
    return resultat;
}

StructureDefSuperSensML::~StructureDefSuperSensML() = default;

uint64_t StructureDefSuperSensML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = flux.DonnePosition();
    EcrisChaineCodee(flux, Titre, DonneCode());
    SerialiseListeIdDefML(flux, IdsDefinitions);
    // Here the concrete part closes the record, whereas in StructureDefML it stands between the
    // marks and the examples.
    EcrisPropre(flux);
    return debut;
}

void StructureDefSuperSensML::Lis(nbk::FluxEntree &flux)
{
    Titre = LisChaineCodee(flux, DonneCode());
    DeserialiseListeIdDefML(flux, IdsDefinitions);
    LisPropre(flux);
}

ListeDefinitionsML StructureDefSuperSensML::DonneDefinitions(DonneesDefinitionsML &donnees) const
{
    ListeDefinitionsML resultat;
    std::set<uint64_t> vues;
    Aplatis(IdsDefinitions, donnees, vues, resultat);
    return resultat;
}

StructureSensLocML::~StructureSensLocML() = default;

uint64_t StructureSensLocML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, NoLocution);
    rdico::SerialiseurListeNoAtomes::Ecris(flux, NosAtomes);
    return debut;
}

void StructureSensLocML::Lis(nbk::FluxEntree &flux)
{
    NoLocution = LisElias32(flux);
    // Must accept the form that rdico::SerialiseurListeNoAtomes produces in Ecris; the two have to
    // change together.
    LisListeNosAtomes(flux, NosAtomes);
}

StructureDefsMotML::~StructureDefsMotML() = default;

uint64_t StructureDefsMotML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = flux.DonnePosition();
    EcrisPropre(flux);
    EcrisListeMarques(flux, Marques);
    SerialiseListeIdDefML(flux, IdsDefinitions);
    rdico::SerialiseurListeNoAtomes::Ecris(flux, NosAtomes);
    // The second indicator is stored before the first: {4, 9} is written as 9, then 4. Lis uses
    // the same order, and swapping only one side would exchange the two values.
    nbk::Serialiseur<unsigned char>::Ecris(flux, Indicateurs[1]);
    nbk::Serialiseur<unsigned char>::Ecris(flux, Indicateurs[0]);
    return debut;
}

void StructureDefsMotML::Lis(nbk::FluxEntree &flux)
{
    LisPropre(flux);
    LisListeMarques(flux, Marques);
    DeserialiseListeIdDefML(flux, IdsDefinitions);
    LisListeNosAtomes(flux, NosAtomes);
    Indicateurs[1] = LisOctet(flux);
    Indicateurs[0] = LisOctet(flux);
}

bool StructureDefsMotML::AContenu() const
{
    // Looks only at list sizes. A word with nothing but locution senses gives false, and true does
    // not promise that DonneDefinitions finds anything, since a key may have no definition.
    return !SuperSens.EstVide() || !Sections.EstVide() || !IdsDefinitions.EstVide();
}

ListeDefinitionsML StructureDefsMotML::DonneDefinitions(DonneesDefinitionsML &donnees) const
{
    ListeDefinitionsML resultat;
    // One set serves all three passes, so a definition stays where it is first met. With 3 under a
    // super-sense and {3, 8} as direct keys, the result is 3, 8.
    std::set<uint64_t> vues;
    for (auto const &s : SuperSens)
        if (s)
            Aplatis(s->IdsDefinitions, donnees, vues, resultat);
    for (auto const &s : Sections)
        if (s)
            Aplatis(s->IdsDefinitions, donnees, vues, resultat);
    Aplatis(IdsDefinitions, donnees, vues, resultat);
    return resultat;
}

// ---- Addresses ----

uint64_t SerialiseAdressesDefML::Ecris(nbk::FluxSortie &flux, AdressesDefML const &adresses)
{
    // Both addresses are checked before either is written; checking each just before its own write
    // could leave three stray bytes when only the second is too large. The limit is what 24 bits
    // hold: 0xFFFFFF passes, 0x1000000 does not.
    for (uint64_t a : {adresses.premiere, adresses.seconde})
        if (a > kAdresseMax)
            nbk::exceptions::LanceIndexHorsBorne(a, 0, kAdresseMax);
    uint64_t const debut = nbk::SerialiseurTroisOctets::Ecris(flux, static_cast<unsigned int>(adresses.premiere));
    nbk::SerialiseurTroisOctets::Ecris(flux, static_cast<unsigned int>(adresses.seconde));
    return debut;
}

void SerialiseAdressesDefML::Lis(nbk::FluxEntree &flux, AdressesDefML &adresses)
{
    // The three-byte reader fills unsigned int variables, while the fields are 64 bits wide, hence
    // the locals.
    unsigned int premiere = 0;
    unsigned int seconde = 0;
    nbk::SerialiseurTroisOctets::Lis(flux, &premiere);
    nbk::SerialiseurTroisOctets::Lis(flux, &seconde);
    adresses.premiere = premiere;
    adresses.seconde = seconde;
}

// ---- Reader ----

nbk::DMutex DonneesDefinitionsML::monMutex;

DonneesDefinitionsML::DonneesDefinitionsML(UniChemin const &chemin) : monFichier(chemin, 0) {}

DonneesDefinitionsML::~DonneesDefinitionsML()
{
    // Lent streams are left to their owner. This body runs before monFichier is destroyed, so an
    // owned stream that reads from the mapping goes first.
    for (int i = 0; i < 2; ++i)
        if (fluxPossede[i])
            delete flux[i];
}

// Takes no lock itself. An owned stream must be given to one slot only, since each slot deletes
// what it owns.
void DonneesDefinitionsML::MetsFlux(int numero, nbk::FluxEntree *nouveau, bool possede)
{
    if (numero < 0 || numero > 1)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(numero), 0, 1);
    // Setting the same stream again does not delete it and changes only the ownership: after
    // MetsFlux(0, s, true), MetsFlux(0, s, false) gives s back to the caller.
    if (fluxPossede[numero] && flux[numero] != nouveau)
        delete flux[numero];
    flux[numero] = nouveau;
    fluxPossede[numero] = possede;
}
