/*
 * Reads the header of a mapped etymology file into block descriptions, then turns word numbers and
 * record ids into raw records. A word number goes through the word index to a list of ids; the ids
 * go through offset tables to groups, etymons and parents. LisEntete has to succeed first, because
 * the look-ups rely on the widths and bounds it has checked. One cursor is passed down by
 * reference through a look-up, so following an id loses the caller's place, and the loops that go
 * on reading afterwards save and restore it.
 */
#include "libparlance/readers/DicoDiacro.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/readers/CodesHuffmanDicos.h"
#include "libparlance/readers/ConstantesLecteurs.h"
#include "libparlance/readers/CurseurDicos_p.h"

namespace diacro {

namespace {

// Descendants deeper than this are not followed: the data has a few levels, and a
// cycle in a damaged file must end.
constexpr uint32_t kProfondeurMax = 64;

// The shared code is fetched again at each call instead of being kept in the reader, so a null
// result is refused here before a text is decoded.
nbk::CodeHuffmanUniChaine const &Code()
{
    auto const *code = CodeHuffmanUniChaineDiacro::Partagee();
    if (!code)
        CurseurDicos::Refuse("Code des textes étymologiques libéré");
    return *code;
}

std::u16string U16(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

nbk::ChaineN N(std::u16string_view v)
{
    return nbk::ChaineN(v);
}

// A list string: the first "{...}" removed (with blanks collapsed after it), and
// a final "[x]" removed.
nbk::ChaineN Nettoie(nbk::ChaineN chaine)
{
    std::u16string s = U16(chaine);
    std::size_t const a = s.find(u'{');
    if (a != std::u16string::npos) {
        std::size_t const b = s.find(u'}', a);
        // An opening brace with no closing one leaves the string as it was.
        if (b != std::u16string::npos) {
            s.erase(a, b - a + 1);
            chaine = N(s);
            chaine.ConsolideBlancs(false);
            s = U16(chaine);
        }
    }
    // More than three units are required, so a string that is just "[x]" stays whole, while
    // "mot[a]" becomes "mot".
    if (s.size() > 3 && s[s.size() - 3] == u'[' && s.back() == u']')
        s.erase(s.size() - 3);
    return N(s);
}

} // namespace

// ---- Construction ----------------------------------------------------------------

DicoDiacro::DicoDiacro(UniChemin const &chemin, eLangueDiacro langue_)
    : fichier(std::make_unique<nbk::FichierMMap>(chemin, 2)), langue(langue_)
{
    Code(); // builds the shared code on first use
    LisEntete();
}

DicoDiacro::~DicoDiacro()
{
    groupesFusion.Vide();
    fichier.reset();
}

void DicoDiacro::LibereSingleton()
{
    CodeHuffmanUniChaineDiacro::Libere();
}

eLangue DicoDiacro::DonneELangue() const
{
    return langue == eLangueDiacroAnglais ? eLangue::Anglais : eLangue::Francais;
}

DicoDiacro::Flux DicoDiacro::NouveauFlux() const
{
    return Flux(fichier->NouveauTamponEnPretantDonnees());
}

// A letter other than G or P gives the E table, with no error.
DicoDiacro::InfoGroupe const &DicoDiacro::DonneInfoGroupe(char table) const
{
    return table == 'G' ? tableG : table == 'P' ? tableP : tableE;
}

void DicoDiacro::LisEntete()
{
    Flux flux = NouveauFlux();
    flux.Octet(); // leading byte, carried without use
    // Sizes in header order: lists 0-3, languages, lists 4-6, remark index, word
    // index, word-language table, G, P, E tables, G, P, E data.
    uint64_t tailles[17];
    // The sizes come before items of variable length, so block positions cannot be worked out
    // until those items have been read.
    for (uint64_t &t : tailles)
        t = flux.Elias32();

    groupesFusion.Vide();
    uint64_t const nbGroupes = flux.Compte(6);
    for (uint64_t i = 0; i < nbGroupes; ++i) {
        GroupeFusion groupe;
        uint64_t const m = flux.Compte(4);
        for (uint64_t j = 0; j < m; ++j) {
            MotSimple mot;
            LisMotSimple(flux, mot);
            groupe.motif.Ajoute(std::move(mot));
        }
        LisMotSimple(flux, groupe.remplacement);
        groupesFusion.Ajoute(std::move(groupe));
    }
    uint64_t const k = flux.Compte(4);
    exclus.assign(k, 0);
    for (int32_t &e : exclus)
        e = flux.I32();
    // Searched by bisection: a file out of order would hide words, so it is sorted.
    std::sort(exclus.begin(), exclus.end());

    // The first block starts where the header items end, and the blocks follow without gaps. From
    // position 100, sizes 40, 0 and 25 give starts 100, 140 and 140 and an end at 165.
    uint64_t position = flux.Position();
    uint64_t debuts[17];
    for (int i = 0; i < 17; ++i) {
        debuts[i] = position;
        position += tailles[i];
    }
    // One test covers the seventeen blocks, since the starts only grow and position now holds the
    // end of the last one.
    if (position > flux.Taille())
        CurseurDicos::Refuse("Blocs hors du fichier");

    // The order must match the sizes in the header: the language block sits between lists 3 and 4,
    // so lists 4 to 6 are blocks 5 to 7.
    InfoChaines *chaines[8] = {&listes[0], &listes[1], &listes[2], &listes[3], &langues, &listes[4], &listes[5], &listes[6]};
    for (int i = 0; i < 8; ++i) {
        chaines[i]->debut = debuts[i];
        chaines[i]->taille = tailles[i];
        flux.Va(debuts[i]);
        LisEnteteListesChaines(flux, *chaines[i]);
    }
    InfoIndex *index[2] = {&indexRemarques, &indexMots};
    for (int i = 0; i < 2; ++i) {
        index[i]->debut = debuts[8 + i];
        index[i]->taille = tailles[8 + i];
        flux.Va(debuts[8 + i]);
        LisEnteteIndex(flux, *index[i]);
    }
    InfoGroupe *groupes[3] = {&tableG, &tableP, &tableE};
    for (int i = 0; i < 3; ++i) {
        InfoGroupe &g = *groupes[i];
        // This keeps the size of the whole table block, header included, whereas debut is moved
        // below to the first table entry.
        g.taille = tailles[11 + i];
        g.debutDonnees = debuts[14 + i];
        g.tailleDonnees = tailles[14 + i];
        flux.Va(debuts[11 + i]);
        // The three tables open with the same count and width as a string list, so the same method
        // reads and checks them through a temporary description. Their offsets point into a
        // separate data block, hence the two extra fields.
        InfoChaines entete;
        entete.debut = debuts[11 + i];
        entete.taille = tailles[11 + i];
        LisEnteteListesChaines(flux, entete);
        g.debut = entete.debut;
        g.largeur = entete.largeur;
        g.nombre = entete.nombre;
    }

    // An empty block holds no table at all.
    flux.Va(debuts[10]);
    // An entry is 4 + 2 + 2 + 1 = 9 bytes, the figure used for the count and for the bound below;
    // a change to the fields read in the loop must change both.
    uint64_t const nbLangues = tailles[10] == 0 ? 0 : flux.Compte(9);
    if (flux.Position() + nbLangues * 9 > debuts[10] + tailles[10])
        CurseurDicos::Refuse("Table des langues hors de son bloc");
    languesMots.clear();
    languesMots.reserve(nbLangues);
    for (uint64_t i = 0; i < nbLangues; ++i) {
        uint32_t const noMot = flux.U32();
        InfoLangueIndex info;
        info.cle = flux.U16();
        info.noLangueSimple = flux.U16();
        info.typeNaissance = flux.Octet();
        languesMots.emplace_back(noMot, info);
    }
    // Searched by equal range on the word number: kept in that order.
    std::stable_sort(languesMots.begin(), languesMots.end(),
                     [](EntreeLangueMot const &a, EntreeLangueMot const &b) { return a.first < b.first; });
}

// On entry info covers the whole block; on return debut is the first table entry and taille runs
// from there to the end of the block. A block at 1000 of 500 bytes with a 3-byte header becomes
// debut 1003 and taille 497. The stream must already stand at the start of the block.
void DicoDiacro::LisEnteteListesChaines(Flux &flux, InfoChaines &info)
{
    uint64_t const fin = info.debut + info.taille;
    if (info.taille == 0) { // an empty block holds no table
        info.nombre = 0;
        info.largeur = 0;
        return;
    }
    info.nombre = flux.Elias32();
    info.largeur = flux.Octet();
    // An offset is read into 64 bits, so eight bytes is the widest entry. A width of zero is
    // accepted only for an empty table.
    if (info.largeur > 8 || (info.nombre > 0 && info.largeur == 0))
        CurseurDicos::Refuse("Largeur de table invalide");
    info.debut = flux.Position();
    // The first test must come first: it keeps fin - info.debut from wrapping. What passes here
    // lets PositionneEnregistrement subtract the table size from taille without wrapping either.
    if (info.debut > fin || uint64_t(info.nombre) * info.largeur > fin - info.debut)
        CurseurDicos::Refuse("Table hors de son bloc");
    info.taille = fin - info.debut;
}

// Does for an index what LisEnteteListesChaines does for a list, with rows made of a key and an
// address. The records follow the rows in the same block.
void DicoDiacro::LisEnteteIndex(Flux &flux, InfoIndex &info)
{
    uint64_t const fin = info.debut + info.taille;
    if (info.taille == 0) {
        info.nombre = 0;
        return;
    }
    info.nombre = flux.Elias32();
    info.largeurCle = flux.Octet();
    info.largeurAdresse = flux.Octet();
    if (info.largeurCle > 8 || info.largeurAdresse > 8 ||
        (info.nombre > 0 && (info.largeurCle == 0 || info.largeurAdresse == 0)))
        CurseurDicos::Refuse("Largeur d'index invalide");
    info.debut = flux.Position();
    if (info.debut > fin ||
        uint64_t(info.nombre) * (info.largeurCle + info.largeurAdresse) > fin - info.debut)
        CurseurDicos::Refuse("Index hors de son bloc");
    info.taille = fin - info.debut;
}

// ---- Strings, indexes and tables -----------------------------------------------------

void DicoDiacro::PositionneEnregistrement(Flux &flux, InfoChaines const &info, int64_t i)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. An empty list
    // refuses index 0 too.
    if (i < 0 || uint64_t(i) >= info.nombre)
        CurseurDicos::Refuse("Enregistrement hors de sa liste");
    flux.Va(info.debut + uint64_t(i) * info.largeur);
    uint64_t const decalage = flux.Nombre(info.largeur);
    // Offsets count from the end of the table, not from its start. With debut 1003, ten entries of
    // 2 bytes and index 3, the offset is read at 1009; an offset of 40 leads to 1003 + 20 + 40 =
    // 1063.
    uint64_t const table = uint64_t(info.nombre) * info.largeur;
    if (decalage >= info.taille - table)
        CurseurDicos::Refuse("Enregistrement hors de sa liste");
    flux.Va(info.debut + table + decalage);
}

nbk::ChaineN DicoDiacro::LisChaine(Flux &flux)
{
    nbk::ChaineN chaine;
    flux.Chaine(Code(), chaine);
    return chaine;
}

nbk::ChaineN DicoDiacro::DonneChainePourListes(Flux &flux, InfoChaines const &info, int i)
{
    PositionneEnregistrement(flux, info, i);
    return Nettoie(LisChaine(flux));
}

void DicoDiacro::DonneListeChainePourListes(Flux &flux, InfoChaines const &info, nbk::ListeT<nbk::ChaineN> &liste)
{
    if (info.nombre == 0)
        return;
    // Skips the offset table and reads the strings one after another, which relies on the records
    // lying end to end in list order.
    flux.Va(info.debut + uint64_t(info.nombre) * info.largeur);
    for (uint32_t i = 0; i < info.nombre; ++i)
        liste.Ajoute(LisChaine(flux));
}

nbk::ChaineN DicoDiacro::DonneChaineListe(unsigned liste, int i)
{
    Flux flux = NouveauFlux();
    // A list number above 6 is brought down to list 6, while a bad string index is refused.
    return DonneChainePourListes(flux, listes[std::min(liste, 6u)], i);
}

nbk::ListeT<nbk::ChaineN> DicoDiacro::DonneToutesChainesListe(unsigned liste)
{
    Flux flux = NouveauFlux();
    nbk::ListeT<nbk::ChaineN> chaines;
    DonneListeChainePourListes(flux, listes[std::min(liste, 6u)], chaines);
    return chaines;
}

// Bisection over rows that must be sorted by key, compared as signed 32-bit numbers. On true the
// stream stands at the start of the word's record, ready for the caller to read; on false its
// position has no meaning. An empty index answers false without reading.
bool DicoDiacro::TrouveNosEtPositionDansIndex(Flux &flux, int noMot, InfoIndex const &info)
{
    uint64_t const largeur = info.largeurCle + info.largeurAdresse;
    uint64_t const donnees = info.debut + uint64_t(info.nombre) * largeur;
    // An integer midpoint: exact whatever the number of entries.
    uint64_t bas = 0, haut = info.nombre;
    while (bas < haut) {
        uint64_t const milieu = bas + (haut - bas) / 2;
        flux.Va(info.debut + milieu * largeur);
        int32_t const cle = int32_t(uint32_t(flux.Nombre(info.largeurCle)));
        if (cle == noMot) {
            // The address is read straight on, because reading the key has left the stream just
            // after it in the same row.
            uint64_t const adresse = flux.Nombre(info.largeurAdresse);
            // Addresses count from the end of the rows, so the limit is the space left between
            // there and the end of the block.
            if (adresse >= info.debut + info.taille - donnees)
                CurseurDicos::Refuse("Adresse hors de son index");
            flux.Va(donnees + adresse);
            return true;
        }
        if (cle < noMot)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return false;
}

void DicoDiacro::PositionneDansInfoGroupe(Flux &flux, InfoGroupe const &info, uint64_t id)
{
    // Id 0 stands for "no record" in the callers, so valid ids run from 1 to nombre - 1: a table
    // of 5 entries answers for ids 1 to 4. Callers that accept 0 must test it before coming here.
    if (id == 0 || id >= info.nombre)
        CurseurDicos::Refuse("Identifiant hors de sa table");
    flux.Va(info.debut + id * info.largeur);
    uint64_t const decalage = flux.Nombre(info.largeur);
    if (decalage >= info.tailleDonnees)
        CurseurDicos::Refuse("Enregistrement hors de ses données");
    flux.Va(info.debutDonnees + decalage);
}

bool DicoDiacro::EstExclu(int noMot) const
{
    // Depends on the sort done in LisEntete.
    return std::binary_search(exclus.begin(), exclus.end(), int32_t(noMot));
}

// ---- Records ----------------------------------------------------------------------------

void DicoDiacro::LisMotSimple(Flux &flux, MotSimple &mot)
{
    // The two flag words decide which fields follow, so the tests below must stay in file order: a
    // field skipped or read by mistake shifts the rest of the record. Fields whose flag is absent
    // keep the value they had in mot.
    mot.drapeaux = flux.U16();
    mot.drapeaux2 = flux.U16();
    // A joker record ends after its four flag bytes and carries no word number.
    if (mot.drapeaux & MotSimple::kJoker)
        return;
    mot.noMot = flux.Elias32();
    if (mot.drapeaux & (MotSimple::kDecomposition | MotSimple::kAbreviation))
        mot.noExplication = int32_t(flux.Elias32());
    if (mot.drapeaux & MotSimple::kFlexion) {
        mot.noTypeFlexion = int32_t(flux.Elias32());
        mot.noValeurFlexion = int32_t(flux.Elias32());
    }
    if (mot.drapeaux & MotSimple::kIntervalles) {
        uint64_t const n = flux.Compte(2);
        mot.intervalles.Vide();
        for (uint64_t i = 0; i < n; ++i) {
            uint16_t const debut = flux.Octet();
            uint16_t const fin = flux.Octet();
            // Start in the low byte, end in the high byte: 3 and 7 are stored as 3 + 7 x 256 =
            // 1795.
            mot.intervalles.Ajoute(uint16_t(debut | (fin << 8)));
        }
    }
    if (mot.drapeaux & MotSimple::kRang)
        mot.rang = flux.Octet();
    if (mot.drapeaux2 & MotSimple::kFormeAffichage) {
        // A ChaineN in its stream form: UTF-8 ended by one zero byte, which must
        // come before the end of the data.
        std::string octets;
        for (uint8_t c = flux.Octet(); c != 0; c = flux.Octet())
            octets.push_back(char(c));
        mot.formeAffichage = nbk::ChaineN(octets, nbk::ChaineN::kCodageUTF8);
    }
}

// Reads three counted lists in file order: words, languages, senses. Entries are added without
// emptying the lists, so parrain must be new, as it is in TrouveListeParrainPourID.
void DicoDiacro::LisParrain(Flux &flux, Parrain &parrain)
{
    parrain.typeCoordination = flux.Octet();
    parrain.drapeaux = flux.Octet();
    uint64_t const nbMots = flux.Compte(5);
    for (uint64_t i = 0; i < nbMots; ++i) {
        Parrain::MotParrain mot;
        LisMotSimple(flux, mot);
        mot.certitude = flux.Octet();
        parrain.mots.Ajoute(std::move(mot));
    }
    uint64_t const nbLangues = flux.Compte(2);
    for (uint64_t i = 0; i < nbLangues; ++i) {
        Parrain::LangueMarquee l;
        l.noLangue = int32_t(flux.Elias32());
        l.marque = flux.Octet();
        parrain.langues.Ajoute(std::move(l));
    }
    uint64_t const nbSens = flux.Compte(5);
    for (uint64_t i = 0; i < nbSens; ++i) {
        Parrain::SensMarque s;
        s.noSens = int32_t(flux.Elias32());
        s.noTraductionFlexion = int32_t(flux.Elias32());
        s.noSignificationSens = int32_t(flux.Elias32());
        s.noTraduction = int32_t(flux.Elias32());
        s.marque = flux.Octet();
        parrain.sens.Ajoute(std::move(s));
    }
}

// Answers whether the word is in the index, even when its list of ids is empty. Either pointer may
// be null. For an absent word the cardinality is 0 and the list is left as it was; for a word that
// is found the list is replaced.
bool DicoDiacro::TrouveNosGroupesEtymologiques(Flux &flux, int noMot, unsigned *cardinalite,
                                                nbk::ListeT<InfoGroupeParrain> *liste)
{
    if (cardinalite)
        *cardinalite = 0;
    if (!TrouveNosEtPositionDansIndex(flux, noMot, indexMots))
        return false;
    unsigned const c = flux.Octet();
    if (cardinalite)
        *cardinalite = c;
    if (liste) {
        uint64_t const n = flux.Compte(4);
        liste->Vide();
        for (uint64_t i = 0; i < n; ++i) {
            InfoGroupeParrain g;
            g.noGroupe = flux.Elias();
            g.noParrainsGroupe = flux.Elias();
            g.noParrainsLies = flux.Elias();
            g.noMotEtymon = flux.Elias();
            liste->Ajoute(g);
        }
    }
    return true;
}

void DicoDiacro::TrouveListeParrainPourID(Flux &flux, uint64_t id, nbk::ListeC<Parrain> &liste)
{
    // Id 0 means no parents and leaves the list untouched; another id replaces its contents.
    if (id == 0)
        return;
    PositionneDansInfoGroupe(flux, tableP, id);
    liste.Vide();
    uint64_t const n = flux.Compte(5);
    for (uint64_t i = 0; i < n; ++i) {
        Parrain p;
        LisParrain(flux, p);
        liste.Ajoute(std::move(p));
    }
}

void DicoDiacro::TrouveMotEtymologiePourID(Flux &flux, uint64_t id, std::shared_ptr<EtymologieMot> &mot,
                                           bool avecDescendants, uint32_t profondeur)
{
    // The visited set lasts for one walk, so an etymon reached from two separate calls is read in
    // both.
    std::unordered_set<uint64_t> vus;
    TrouveMotEtymologie(flux, id, mot, avecDescendants, profondeur, vus);
}

void DicoDiacro::TrouveMotEtymologie(Flux &flux, uint64_t id, std::shared_ptr<EtymologieMot> &mot,
                                     bool avecDescendants, uint32_t profondeur, std::unordered_set<uint64_t> &vus)
{
    // An object supplied by the caller is filled in place; one is created only for a null pointer.
    if (!mot)
        mot = std::make_shared<EtymologieMot>();
    // Marked before its descendants are followed, so that a cycle leading back here finds it
    // already seen.
    vus.insert(id);
    PositionneDansInfoGroupe(flux, tableE, id);
    // The parents' id comes first in the record but is followed last: reading it jumps to another
    // block, and the word, components and descendants still have to be read from here.
    uint64_t const noParrains = flux.Elias32();
    LisMotSimple(flux, *mot);
    mot->composants.Vide();
    uint64_t const nbComposants = flux.Compte(4);
    for (uint64_t i = 0; i < nbComposants; ++i) {
        MotSimple composant;
        LisMotSimple(flux, composant);
        mot->composants.Ajoute(std::move(composant));
    }
    // Without descendants the ids after this count are left unread, which is harmless because
    // nothing else is read from this record.
    uint64_t const nbDescendants = flux.Compte(1);
    if (avecDescendants && nbDescendants > 0) {
        // The starting etymon has depth 0. One at depth 64 is still accepted if it has no
        // descendants; otherwise the whole read is refused, not cut short.
        if (profondeur >= kProfondeurMax)
            CurseurDicos::Refuse("Descendants trop profonds");
        for (uint64_t i = 0; i < nbDescendants; ++i) {
            uint64_t const idDescendant = flux.Elias32();
            // Place of the next descendant id, restored below because the nested read moves the
            // shared stream.
            uint64_t const suite = flux.Position();
            // An etymon met again in the same walk (a cycle, or a descendant
            // shared by two branches of a damaged file) is read once only.
            if (vus.count(idDescendant) == 0) {
                auto descendant = std::make_shared<EtymologieMot>();
                descendant->parent = mot;
                mot->descendants.Ajoute(descendant);
                // The new etymon is filled through its element in the list. The nested call adds
                // to that etymon's own list, not to this one, so the reference stays valid.
                TrouveMotEtymologie(flux, idDescendant, mot->descendants.Dernier(), true, profondeur + 1, vus);
            }
            flux.Va(suite);
        }
    }
    if (noParrains != 0)
        TrouveListeParrainPourID(flux, noParrains, mot->parrains);
}

void DicoDiacro::TrouveGroupePourID(Flux &flux, uint64_t id, GroupeEtymologique &groupe)
{
    // Id 0 leaves groupe as it was.
    if (id == 0)
        return;
    PositionneDansInfoGroupe(flux, tableG, id);
    groupe.sousGroupes.Vide();
    uint64_t const nbSousGroupes = flux.Compte(2);
    for (uint64_t i = 0; i < nbSousGroupes; ++i) {
        // The subgroup is added empty and then filled in place; sg stays valid because the next
        // addition to this list comes in the next turn of the loop.
        groupe.sousGroupes.Ajoute(SousGroupeEtymologique());
        SousGroupeEtymologique &sg = groupe.sousGroupes.Dernier();
        uint64_t const noParrains = flux.Elias();
        // Parents and words are reached by jumping to other blocks, so the place in the group
        // record is kept after each id and restored before the next read.
        uint64_t suite = flux.Position();
        if (noParrains != 0)
            TrouveListeParrainPourID(flux, noParrains, sg.parrains);
        flux.Va(suite);
        uint64_t const nbMots = flux.Compte(1);
        for (uint64_t j = 0; j < nbMots; ++j) {
            uint64_t const idMot = flux.Elias();
            suite = flux.Position();
            sg.mots.Ajoute(std::make_shared<EtymologieMot>());
            // Unlike a parents' id, a word id of 0 is refused here. Each word of the subgroup
            // starts a walk with its own visited set.
            TrouveMotEtymologiePourID(flux, idMot, sg.mots.Dernier(), true);
            flux.Va(suite);
        }
    }
}

// Excluded words are not filtered here, in contrast to DonneCardinalitayEtymologie.
bool DicoDiacro::DonneInfosGroupes(int noMot, unsigned *cardinalite, nbk::ListeT<InfoGroupeParrain> *liste)
{
    Flux flux = NouveauFlux();
    return TrouveNosGroupesEtymologiques(flux, noMot, cardinalite, liste);
}

void DicoDiacro::DonneListeParrainsBrute(uint64_t id, nbk::ListeC<Parrain> &liste)
{
    Flux flux = NouveauFlux();
    TrouveListeParrainPourID(flux, id, liste);
}

void DicoDiacro::DonneEtymonBrut(uint64_t id, std::shared_ptr<EtymologieMot> &mot, bool avecDescendants)
{
    Flux flux = NouveauFlux();
    // Id 0 is tested here because the etymon read would refuse it; the parent and group reads make
    // that test themselves. In that case mot is left unchanged.
    if (id != 0)
        TrouveMotEtymologiePourID(flux, id, mot, avecDescendants);
}

void DicoDiacro::DonneGroupeBrut(uint64_t id, GroupeEtymologique &groupe)
{
    Flux flux = NouveauFlux();
    TrouveGroupePourID(flux, id, groupe);
}

unsigned DicoDiacro::DonneCardinalitayEtymologie(int noMot)
{
    if (EstExclu(noMot))
        return 0;
    unsigned cardinalite = 0;
    Flux flux = NouveauFlux();
    // The answer can be ignored: an absent word has already set the cardinality to 0.
    TrouveNosGroupesEtymologiques(flux, noMot, &cardinalite, nullptr);
    return cardinalite;
}

void DicoDiacro::DonneNbFamilleParentsEtymologiques(unsigned &nbSeuls, unsigned &nbFamilles)
{
    nbSeuls = 0;
    nbFamilles = 0;
    Flux flux = NouveauFlux();
    // Counts the words of a list with their descendants at all depths. The lambda receives itself
    // as its first argument so that it can recurse.
    auto taille = [](auto &&soi, nbk::ListeC<std::shared_ptr<EtymologieMot>> const &mots) -> uint64_t {
        uint64_t n = 0;
        for (auto const &m : mots)
            n += 1 + soi(soi, m->descendants);
        return n;
    };
    // Entry 0 is skipped because PositionneDansInfoGroupe refuses it. Each group is read in full,
    // parents included, so the cost grows with the whole file.
    for (uint64_t id = 1; id < tableG.nombre; ++id) {
        GroupeEtymologique groupe;
        TrouveGroupePourID(flux, id, groupe);
        uint64_t n = 0;
        for (SousGroupeEtymologique const &sg : groupe.sousGroupes)
            n += taille(taille, sg.mots);
        // One word with two descendants gives 3 and counts as a family, as do two words without
        // descendants; a single word alone or an empty group counts in nbSeuls.
        if (n <= 1)
            ++nbSeuls;
        else
            ++nbFamilles;
    }
}

} // namespace diacro
