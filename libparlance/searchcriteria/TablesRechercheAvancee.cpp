/*
 * Turns stored index records into sets of words or of (form, word) pairs, and word criteria into
 * lists of form or word numbers. The record readers take a stream already placed on a record. The
 * table scans find keys by bisection or by testing every key, hand each selected record to a
 * reader and gather the lists in a union object, which changes the caller's set only when its
 * Termine runs. The automaton searches work apart from those tables: they go from text to form
 * numbers, and the whole-word search then goes from form numbers to word numbers through
 * DonneesPetitsMotsDicos.
 */
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/engine/LectureDonnees_p.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/text/AnalyseLexicale.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/RechercheJokers.h"

namespace {

// Reads the 3-byte number shared by the records below, so the result lies between 0 and 0xFFFFFF.
unsigned int LisTroisOctets(nbk::FluxEntree &flux)
{
    unsigned int v = 0;
    nbk::SerialiseurTroisOctets::Lis(flux, &v);
    return v;
}

// Relies on the comparison codes 0 to 5 having the same numbering as eOperateurClef. The range is
// tested before the cast because a value outside it would match no branch of CompareClef or of the
// table scans; -1 or 6 therefore becomes equality.
eOperateurClef DepuisComparaison(int32_t comparaison)
{
    if (comparaison < 0 || comparaison > 5)
        return eOperateurClef::kEgal;
    return static_cast<eOperateurClef>(comparaison);
}

// The parameter is 64 bits wide so that nothing is cut off before the test: 0xFFFFFF passes and
// 0x1000000 throws. quoi only names the list in the message.
void VerifieTroisOctets(uint64_t v, char const *quoi)
{
    if (v > 0xFFFFFF)
        throw std::out_of_range(std::string(quoi) + " : " + std::to_string(v) + " dépasse 0xFFFFFF");
}

} // namespace

void SerialiseListeNoForme::Lis(nbk::FluxEntree &flux, std::vector<uint32_t> *nos)
{
    nos->clear();
    // The 3 is the number of bytes each item takes. With 10 bytes left a count of 4 would need 12,
    // so it is refused before the reserve below can ask for memory on the word of a damaged count.
    uint64_t const n = lecturedonnees::LisCompte(flux, 3, "liste de numéros");
    nos->reserve(n);
    for (uint64_t i = 0; i < n; ++i)
        nos->push_back(LisTroisOctets(flux));
}

uint64_t SerialiseListeNoForme::Ecris(nbk::FluxSortie &flux, std::vector<uint32_t> const &nos)
{
    // The whole list is checked in a pass of its own; testing inside the writing loop could throw
    // after the count and some items had already gone out, leaving half a record in the stream.
    for (uint32_t n : nos)
        VerifieTroisOctets(n, "liste de numéros de formes");
    uint64_t const debut = flux.DonnePosition();
    nbk::SerialiseurVarElias::Ecris(flux, nos.size());
    for (unsigned int n : nos)
        nbk::SerialiseurTroisOctets::Ecris(flux, n);
    return debut;
}

void SerialisePaireNoFormeNoMot::Lis(nbk::FluxEntree &flux, nbk::ListeT<PaireNoFormeNoMot> &paires)
{
    uint64_t const n = lecturedonnees::LisCompte(flux, 6, "liste de paires");
    paires.Vide(n);
    for (uint64_t i = 0; i < n; ++i) {
        unsigned int const cle = LisTroisOctets(flux);
        unsigned int const noMot = LisTroisOctets(flux);
        // The form number is stored before the word number, and both must be read into variables
        // first: the constructor takes them with other arguments between, and the order in which
        // call arguments are evaluated is not fixed.
        paires.Ajoute(PaireNoFormeNoMot(cle, 0, PaireNoFormeNoMot::kIndiceDefaut, noMot));
    }
}

uint64_t SerialisePaireNoFormeNoMot::Ecris(nbk::FluxSortie &flux, nbk::ListeT<PaireNoFormeNoMot> const &paires)
{
    for (uint64_t i = 0; i < paires.Taille(); ++i)
        VerifieTroisOctets(paires[i].noMot, "liste de paires");
    uint64_t const debut = flux.DonnePosition();
    nbk::SerialiseurVarElias::Ecris(flux, paires.Taille());
    for (uint64_t i = 0; i < paires.Taille(); ++i) {
        // The mask drops whatever the key holds above its low 24 bits, so a key of 0x01000005 is
        // stored as 5. Word numbers get no mask because the first loop has already refused those
        // that do not fit.
        nbk::SerialiseurTroisOctets::Ecris(flux, static_cast<unsigned int>(paires[i].Cle() & 0xFFFFFF));
        nbk::SerialiseurTroisOctets::Ecris(flux, paires[i].noMot);
    }
    return debut;
}

void SerialiseListeNoMot::Lis(nbk::FluxEntree &flux, nbk::ListeT<PaireNoFormeNoMot> &paires)
{
    uint64_t const n = lecturedonnees::LisCompte(flux, 3, "liste de mots");
    paires.Vide(n);
    // The file has no form for these words, so each pair gets the unresolved key. This shared key
    // and meaning are what let UnionDesMots compare the pairs by word number alone.
    for (uint64_t i = 0; i < n; ++i)
        paires.Ajoute(PaireNoFormeNoMot(PaireNoFormeNoMot::kCleNonResolue, 0, PaireNoFormeNoMot::kIndiceDefaut,
                                        LisTroisOctets(flux)));
}

uint64_t SerialiseListeNoMot::Ecris(nbk::FluxSortie &flux, std::vector<uint32_t> const &nos)
{
    for (uint32_t n : nos)
        VerifieTroisOctets(n, "liste de mots");
    uint64_t const debut = flux.DonnePosition();
    nbk::SerialiseurVarElias::Ecris(flux, nos.size());
    for (unsigned int n : nos)
        nbk::SerialiseurTroisOctets::Ecris(flux, n);
    return debut;
}

void SerialiseListeNoMotSens::Lis(nbk::FluxEntree &flux, nbk::ListeT<PaireNoFormeNoMot> &paires) const
{
    uint64_t const n = lecturedonnees::LisCompte(flux, 4, "liste de mots et sens");
    paires.Vide(n);
    for (uint64_t i = 0; i < n; ++i) {
        unsigned int const noMot = LisTroisOctets(flux);
        auto const octet = lecturedonnees::Lis<unsigned char>(flux);
        // Both fields have been read before the pair is skipped, so the stream stays aligned on
        // the next pair. The list can then end up shorter than the stored count.
        if (exclureMarques && (octet & 0x80) != 0)
            continue;
        // The flag bit is removed from the meaning: a byte of 0x83 gives meaning 3, whether or not
        // flagged pairs are wanted.
        paires.Ajoute(PaireNoFormeNoMot(PaireNoFormeNoMot::kCleNonResolue, 0, static_cast<uint8_t>(octet & 0x7F),
                                        noMot));
    }
}

uint64_t SerialiseListeNoMotSens::Ecris(nbk::FluxSortie &flux, std::vector<Entree> const &entrees)
{
    for (Entree const &e : entrees) {
        VerifieTroisOctets(e.noMot, "liste de mots et sens");
        // A meaning above 127 would spill into the flag bit: 130 is 0x82 and would be read back as
        // meaning 2 with the flag set.
        if (e.sens > 0x7F)
            throw std::out_of_range("liste de mots et sens : sens " + std::to_string(e.sens) + " dépasse 127");
    }
    uint64_t const debut = flux.DonnePosition();
    nbk::SerialiseurVarElias::Ecris(flux, entrees.size());
    for (Entree const &e : entrees) {
        nbk::SerialiseurTroisOctets::Ecris(flux, e.noMot);
        // Meaning 5 is written as 0x05 without the flag and as 0x85 with it.
        flux.Mets(static_cast<unsigned char>(e.sens | (e.marque ? 0x80 : 0)));
    }
    return debut;
}

void SerialiseListeInfoFiltreEncyclopedique::Lis(nbk::FluxEntree &flux, nbk::ListeT<InfoFiltreEncyclopedique> *infos)
{
    // Here 3 is a minimum and not a fixed size: one byte of code, one of kind, and at least one
    // for the variable-length value.
    uint64_t const n = lecturedonnees::LisCompte(flux, 3, "liste de données encyclopédiques");
    infos->Vide(n);
    for (uint64_t i = 0; i < n; ++i) {
        InfoFiltreEncyclopedique info;
        info.code = lecturedonnees::Lis<unsigned char>(flux);
        info.genre = lecturedonnees::Lis<unsigned char>(flux);
        unsigned int valeur = 0;
        nbk::SerialiseurVarElias::Lis(flux, &valeur);
        info.valeur = valeur;
        infos->Ajoute(info);
    }
}

uint64_t SerialiseListeInfoFiltreEncyclopedique::Ecris(nbk::FluxSortie &flux,
                                                      nbk::ListeT<InfoFiltreEncyclopedique> const &infos)
{
    uint64_t const debut = flux.DonnePosition();
    nbk::SerialiseurVarElias::Ecris(flux, infos.Taille());
    for (uint64_t i = 0; i < infos.Taille(); ++i) {
        flux.Mets(infos[i].code);
        // Only the low byte of the kind survives a round trip: 0x102 is read back as 2.
        flux.Mets(static_cast<unsigned char>(infos[i].genre & 0xFF));
        nbk::SerialiseurVarElias::Ecris(flux, infos[i].valeur);
    }
    return debut;
}

uint64_t SerialiseAdressesInfoDef::Ecris(nbk::FluxSortie &flux, AdressesInfoDef const &adresses)
{
    for (uint32_t a : {adresses.premiere, adresses.deuxieme, adresses.troisieme})
        if (a > kAdresseMax)
            std::cerr << "Débordement... " << a << " max(0xFFFFFF)\n";
    uint64_t const debut = flux.DonnePosition();
    // No count precedes the addresses, since a record has exactly three. Their order here must
    // stay the one Lis reads.
    for (unsigned int a : {adresses.premiere, adresses.deuxieme, adresses.troisieme})
        nbk::SerialiseurTroisOctets::Ecris(flux, a & kAdresseMax);
    return debut;
}

void SerialiseAdressesInfoDef::Lis(nbk::FluxEntree &flux, AdressesInfoDef *adresses)
{
    // One test covers all three reads, so a truncated record is refused before any field of
    // adresses is changed.
    if (flux.DonneNbOctetsRestants() < TailleOctetPourUneAdresse())
        lecturedonnees::Invalide("adresses de définition tronquées");
    adresses->premiere = LisTroisOctets(flux);
    adresses->deuxieme = LisTroisOctets(flux);
    adresses->troisieme = LisTroisOctets(flux);
}

// Writes nothing, so it can be called before any output begins. The addresses are tested in record
// order, and the message gives the first one that is too large.
void SerialiseAdressesInfoDef::Verifie(AdressesInfoDef const &adresses, std::string const &enregistrement)
{
    for (uint32_t a : {adresses.premiere, adresses.deuxieme, adresses.troisieme})
        if (a > kAdresseMax)
            throw std::out_of_range("adresses de définition de " + enregistrement + " : " + std::to_string(a) +
                                    " dépasse 0xFFFFFF");
}

// The key stands on the left of the comparison: kInferieur accepts key 3 for value 5, not the
// reverse. RempliSelonOperateur applies the same six relations to ranges of positions, so a change
// to one must be made in the other.
bool CompareClef(eOperateurClef operateur, uint64_t cle, uint64_t valeur)
{
    switch (operateur) {
    case eOperateurClef::kInferieur:
        return cle < valeur;
    case eOperateurClef::kInferieurOuEgal:
        return cle <= valeur;
    case eOperateurClef::kEgal:
        return cle == valeur;
    case eOperateurClef::kSuperieurOuEgal:
        return cle >= valeur;
    case eOperateurClef::kSuperieur:
        return cle > valeur;
    case eOperateurClef::kDifferent:
        return cle != valeur;
    }
    // Reached only by a value outside the six enumerators, which accepts no key.
    return false;
}

// The expected type passed on decides which operator names are recognised, which is the only
// difference from the numeric version below.
eOperateurClef OperateurEnumerationClefTriesPourOp(ValeurRechercheAvancee const &operateur)
{
    return DepuisComparaison(ComparaisonPourOperateur(operateur.ValeurChaine(), eTypeResultatAttendu::kEnumeration));
}

eOperateurClef OperateurNombreClefTriesPourOp(ValeurRechercheAvancee const &operateur)
{
    return DepuisComparaison(ComparaisonPourOperateur(operateur.ValeurChaine(), eTypeResultatAttendu::kNombre));
}

namespace {

// Unites the lists of a key range into a set, all at once when every list is
// read (UnisListes): a range of n lists united one after the other would cost
// n² (each union walks everything gathered so far).
class UnionDesListes {
public:
    explicit UnionDesListes(ConteneurPaireNoFormeNoMot &cible) : cible(cible) {}

    void Ajoute(ConteneurPaireNoFormeNoMot::ListePaires &liste)
    {
        // An empty list adds nothing to a union, so it is not kept as one more list to merge.
        if (liste.EstVide())
            return;
        // The pairs are taken over by exchange instead of being copied. The caller's list gets the
        // new empty one in return and can be filled again by the next read.
        listes.emplace_back(0);
        listes.back().Echange(liste);
    }
    // Unites what was gathered with the set's own pairs; also after a failure,
    // so that the lists read before it stay.
    void Termine() { UnisListes(cible, listes); }

private:
    ConteneurPaireNoFormeNoMot &cible;
    std::vector<ConteneurPaireNoFormeNoMot::ListePaires> listes;
};

// Reads the list of each entry whose key satisfies the operator into the set;
// lis reads one list from its bytes.
// Word lists give pairs of a word with any meaning and nothing else: their
// union is the words sorted, each once, so they are gathered and sorted once.
class UnionDesMots {
public:
    explicit UnionDesMots(ConteneurPaireNoFormeNoMot &cible) : cible(cible) {}
    // Keeps the word number and drops the key and the meaning, so this class suits only lists in
    // which those two are the same for every pair. Lists with forms or meanings go through
    // UnionDesListes.
    void Ajoute(ConteneurPaireNoFormeNoMot::ListePaires &liste)
    {
        for (uint64_t i = 0; i < liste.Taille(); ++i)
            mots.push_back(liste[i].noMot);
    }
    void Termine()
    {
        // std::unique removes only neighbouring duplicates, so the sort has to come first: 7, 3, 7
        // becomes 3, 7, 7 and then 3, 7. The list built from it is in increasing word order.
        std::sort(mots.begin(), mots.end());
        mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
        ConteneurPaireNoFormeNoMot::ListePaires liste(std::max<uint64_t>(16, mots.size()));
        for (uint32_t m : mots)
            liste.Ajoute(PaireNoFormeNoMot(PaireNoFormeNoMot::kCleNonResolue, 0, PaireNoFormeNoMot::kIndiceDefaut, m));
        mots.clear();
        CollecteurNombre(&cible).Ajoute(liste);
    }

private:
    ConteneurPaireNoFormeNoMot &cible;
    std::vector<uint32_t> mots;
};

// Union must offer a constructor taking the set, Ajoute and Termine. lis must replace the content
// of the list it is given, because the same list serves for every entry. The keys must be sorted
// and distinct: the bisection stops at one equal key and treats its neighbours as smaller or
// larger.
template <typename Union, typename Lecteur>
void RempliSelonOperateur(nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef operateur,
                          uint64_t valeur, ConteneurPaireNoFormeNoMot &conteneur, Lecteur const &lis)
{
    if (!table.EstOuvert() || table.DonneNombre() == 0)
        return;
    // m and derniere keep the last position probed and its key after the loop, and the bounds of
    // both scans are worked out from them. The table is known not to be empty here, so at least
    // one probe takes place.
    uint64_t lo = 0, hi = table.DonneNombre(), m = 0, derniere = 0;
    bool trouve = false;
    while (lo < hi) {
        m = lo + (hi - lo) / 2;
        derniere = table.Cle(m);
        if (derniere == valeur) {
            trouve = true;
            break;
        }
        if (derniere < valeur)
            lo = m + 1;
        else
            hi = m;
    }
    Union unions(conteneur);
    ConteneurPaireNoFormeNoMot::ListePaires liste;
    auto const lisEntree = [&](uint64_t i) {
        nbk::TamponMemoire vue = table.VueDonnees(table.Position(i));
        lis(vue, liste);
        unions.Ajoute(liste);
    };
    // The tests below depend on the numeric values of the enumeration. Codes 1 to 3 include the
    // equal key, codes 0, 1 and 5 read the keys below, and codes 3, 4 and 5 those above;
    // kDifferent thus reads both sides and leaves out the equal key.
    int const op = static_cast<int>(operateur);
    try {
        if (trouve && op >= 1 && op <= 3)
            lisEntree(m);
        if (op == 0 || op == 1 || op == 5) {
            // The probe itself lies below the value when the value falls after it.
            uint64_t const fin = m + ((!trouve && derniere < valeur) ? 1 : 0);
            // Testing before decrementing lets an unsigned index run down to 0, and with fin at 0
            // nothing is read. For keys 10, 20, 30 and value 25 the last probe is position 2 with
            // key 30, so fin is 2 and positions 1 and 0 are read.
            for (uint64_t i = fin; i-- > 0;)
                lisEntree(i);
        }
        if (op == 3 || op == 4 || op == 5) {
            // The first position above the value is after the probe when the probe is equal or
            // smaller, and the probe itself otherwise. With keys 10, 20, 30, value 25 starts at
            // position 2, while value 35 starts at 3 and reads nothing.
            uint64_t const debut = (trouve || derniere < valeur) ? m + 1 : m;
            for (uint64_t i = debut; i < table.DonneNombre(); ++i)
                lisEntree(i);
        }
    } catch (...) {
        // A list whose read fails has not reached unions.Ajoute, so only complete lists are united
        // before the exception goes on to the caller.
        unions.Termine();
        throw;
    }
    unions.Termine();
}

} // namespace

void RempliTableauSelon(nbk::DonneesClefsEntierTriesSurDisque const &table,
                        std::function<bool(uint64_t)> const &accepte, ConteneurPaireNoFormeNoMot &conteneur)
{
    if (!table.EstOuvert())
        return;
    UnionDesListes unions(conteneur);
    ConteneurPaireNoFormeNoMot::ListePaires liste;
    try {
        // Every key is tested, since a predicate may accept keys scattered over the table and
        // gives bisection no order to work with.
        for (uint64_t i = 0; i < table.DonneNombre(); ++i) {
            if (!accepte(table.Cle(i)))
                continue;
            nbk::TamponMemoire vue = table.VueDonnees(table.Position(i));
            SerialisePaireNoFormeNoMot::Lis(vue, liste);
            unions.Ajoute(liste);
        }
    } catch (...) {
        unions.Termine();
        throw;
    }
    unions.Termine();
}

void RempliTableauNombre(nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef operateur,
                         uint64_t valeur, ConteneurPaireNoFormeNoMot &conteneur)
{
    // Word lists carry neither form nor meaning, so the cheaper sorted gathering of UnionDesMots
    // loses nothing here.
    RempliSelonOperateur<UnionDesMots>(table, operateur, valeur, conteneur,
                         [](nbk::FluxEntree &flux, ConteneurPaireNoFormeNoMot::ListePaires &liste) {
                             SerialiseListeNoMot::Lis(flux, liste);
                         });
}

void RempliTableauNombreSens(nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef operateur,
                             uint64_t valeur, ConteneurPaireNoFormeNoMot &conteneur, bool exclureMarques)
{
    SerialiseListeNoMotSens const lecteur(exclureMarques);
    // The same word may occur with several meanings, and UnionDesMots would reduce them to one
    // pair without a meaning, so the lists are united as pairs.
    RempliSelonOperateur<UnionDesListes>(table, operateur, valeur, conteneur,
                         [&](nbk::FluxEntree &flux, ConteneurPaireNoFormeNoMot::ListePaires &liste) {
                             lecteur.Lis(flux, liste);
                         });
}

void RempliTableauPaireNombre(nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef operateur,
                              uint64_t valeur, ConteneurPaireNoFormeNoMot &conteneur,
                              std::function<bool(uint32_t)> const &garde)
{
    RempliSelonOperateur<UnionDesListes>(table, operateur, valeur, conteneur,
                         [&](nbk::FluxEntree &flux, ConteneurPaireNoFormeNoMot::ListePaires &liste) {
                             SerialisePaireNoFormeNoMot::Lis(flux, liste);
                             PaireNoFormeNoMot *d = liste.Donnees();
                             uint64_t k = 0;
                             // Filters in place: k never passes i, so no pair is overwritten
                             // before it has been examined, and the pairs kept stay in their
                             // order. A list left empty is then ignored by the union.
                             for (uint64_t i = 0; i < liste.Taille(); ++i)
                                 if (garde(d[i].noMot))
                                     d[k++] = d[i];
                             liste.RapetisseListe(k);
                         });
}

void RempliTableauPaireNombre(nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef operateur,
                              uint64_t valeur, ConteneurPaireNoFormeNoMot &conteneur)
{
    RempliSelonOperateur<UnionDesListes>(table, operateur, valeur, conteneur,
                         [](nbk::FluxEntree &flux, ConteneurPaireNoFormeNoMot::ListePaires &liste) {
                             SerialisePaireNoFormeNoMot::Lis(flux, liste);
                         });
}

DonneesPetitsMotsDicos::DonneesPetitsMotsDicos(nbk::FluxEntreeMemoire *flux, uint64_t decalage)
    : donnees(flux, decalage)
{
}

void DonneesPetitsMotsDicos::DonneInfosPourNo(int no, nbk::ListeT<uint32_t> &infos) const
{
    uint32_t nb = 0;
    // Returns a buffer placed on the record's numbers and sets nb to their count; the loop below
    // then moves that buffer forward one number at a time.
    std::unique_ptr<nbk::TamponMemoire> tampon = donnees.PositionnePourNo(no, nb);
    // Every number takes at least one byte: a larger count is damage, and must
    // not size the list.
    if (nb > tampon->DonneNbOctetsRestants())
        lecturedonnees::Invalide("mots par forme : plus de numéros que d'octets");
    // The list is replaced only once the count has been accepted, so a refused count leaves the
    // caller's list as it was. A form without words gives an empty list of default capacity.
    infos = nbk::ListeT<uint32_t>(nb == 0 ? nbk::ListeT<uint32_t>::kCapaciteDefaut : nb);
    for (uint32_t i = 0; i < nb; ++i) {
        uint32_t mot = 0;
        nbk::DonneesIndexeesParNo::ProchainInfo(*tampon, mot);
        infos.Ajoute(mot);
    }
}

// The counts already in the options are the starting point, and the wildcards add to them. From
// zero counts, "ma&s?" leaves "mas" with one vowel and one free character to add. The cap for 3
// letters then allows 1 letter to be left out, and an allowance of 3 optional additions drops to
// 1, since 2 are already required.
void ModifieChaineEtAjusteOptionsPourAnagrammes(nbk::ChaineN &chaine, nbk::OptionRechercheAutomate &options)
{
    using O = nbk::OptionRechercheAutomate;
    uint32_t voyelles = O::Compteur(options.compteurs, O::kDecalageVoyelles);
    uint32_t consonnes = O::Compteur(options.compteurs, O::kDecalageConsonnes);
    uint32_t aAjouter = O::Compteur(options.compteurs, O::kDecalageAjouter);
    auto const plusUn = [](uint32_t &n) {
        if (n < 63)
            ++n;
    };
    std::u16string garde;
    for (char16_t const c : chaine) {
        if (c == u'&')
            plusUn(voyelles);
        else if (c == u'#')
            plusUn(consonnes);
        else if (c == u'?' || c == u'_' || c == u'*')
            plusUn(aAjouter);
        // Blanks between the letters are no letters to place either.
        else if (c != u' ' && c != u'\t')
            garde.push_back(c);
    }
    options.MetsCompteur(O::kDecalageVoyelles, voyelles);
    options.MetsCompteur(O::kDecalageConsonnes, consonnes);
    options.MetsCompteur(O::kDecalageAjouter, aAjouter);
    chaine = nbk::ChaineN(std::u16string_view(garde));

    // Measured on the text without its wildcards and blanks, so it must follow the replacement of
    // chaine. It only lowers the count: a smaller number already set in the options is kept.
    uint32_t const plafond = NbCaracteresAEnleverOptionnelParDefaut(chaine.Longueur());
    if (O::Compteur(options.compteurs, O::kDecalageSauter) > plafond)
        options.MetsCompteur(O::kDecalageSauter, plafond);
    uint32_t const d = voyelles + consonnes + aAjouter;
    uint32_t const peutAjouter = O::Compteur(options.compteurs, O::kDecalagePeutAjouter);
    // The subtraction is unsigned, hence the test on d: with 1 required and 3 optional additions
    // the optional ones become 2, while 5 required additions give 0 instead of wrapping round to a
    // huge number.
    if (peutAjouter + d > 3)
        options.MetsCompteur(O::kDecalagePeutAjouter, d < 4 ? 3 - d : 0);
}

void TrouveFormeDansAutomateAvecOperateur(nbk::AutomateAcycliqueMin const *automate, nbk::ChaineN const &texte,
                                          UniChaine const &operateur,
                                          nbk::TableTriee<UniChaine, uint64_t> const &options, uint32_t drapeaux,
                                          nbk::AutomateAcycliqueMin::ListeFormes &formes,
                                          nbk::DelegueInterruptionAutomateAcycliqueMin *delegue)
{
    // An empty text adds no form under any operator, so a negated empty criterion does not return
    // the whole automaton.
    if (automate == nullptr || texte.EstVide())
        return;
    bool negatif = false;
    // For a negating operator the pattern still describes the forms to reject, and negatif tells
    // that the result must be inverted.
    nbk::ChaineN const motif = MotifPourCritereMot(texte, operateur, options, &negatif);
    if (!negatif) {
        rdico::TrouveFormeDansAutomate(automate, motif, drapeaux, 0, formes, delegue);
        return;
    }
    // What the pattern reaches across blanks and hyphens too: "does not end
    // with s" must not offer "grand-voiles".
    nbk::AutomateAcycliqueMin::ListeFormes exclues;
    rdico::TrouveFormeDansAutomate(automate, motif, drapeaux | 128, 0, exclues, delegue);
    std::vector<uint32_t> nosExclus;
    nosExclus.reserve(exclues.size());
    for (auto const &f : exclues)
        nosExclus.push_back(f.no);
    // The walk below moves through the excluded numbers and the form numbers side by side, which
    // works only if both increase.
    std::sort(nosExclus.begin(), nosExclus.end());
    // Every other number, in order, without reading its form: the callers
    // want numbers, and reading every form of a large automaton is the cost.
    auto exclu = nosExclus.begin();
    for (uint32_t no = 0; no < automate->NombreDeFormes(); ++no) {
        // Also steps over repeated numbers: with 1, 1, 3 excluded out of 5 forms, the numbers 0, 2
        // and 4 are kept.
        while (exclu != nosExclus.end() && *exclu < no)
            ++exclu;
        if (exclu != nosExclus.end() && *exclu == no)
            continue;
        nbk::AutomateAcycliqueMin::_Forme f;
        f.no = no;
        formes.push_back(std::move(f));
    }
}

void DonneMotifsRechercheJokersPourOperateur(nbk::ChaineN const &texte, UniChaine const &operateur,
                                             nbk::TableTriee<UniChaine, uint64_t> const &options,
                                             std::vector<rdico::MotifJoker> &motifs, bool *negatif)
{
    // When negatif comes back true, the patterns describe what the criterion rejects, so the
    // caller has to invert the matches itself.
    rdico::DonneMotifsRechercheJokers(MotifPourCritereMot(texte, operateur, options, negatif), motifs);
}

void TrouveMotEntierDansAutomateAvecOperateur(nbk::ChaineN const &texte, nbk::OptionRechercheAutomate const &options,
                                              nbk::RecuperationForme recuperation,
                                              nbk::AutomateAcycliqueMin const *automate,
                                              DonneesPetitsMotsDicos const *petitsMots,
                                              nbk::ListeT<nbk::Paire<unsigned int, unsigned char>> &mots,
                                              eLangue langue)
{
    // Emptied before the null tests, so a missing automaton or word table gives an empty result
    // and not the words of an earlier search.
    mots.Vide();
    if (automate == nullptr || petitsMots == nullptr)
        return;
    nbk::ListeC<nbk::ChaineN> const jetons = chaineling::JetonsSansSeparateurPourRechercheDicos(texte, true, false);
    std::vector<nbk::ChaineN> ordre;
    for (nbk::ChaineN const &j : jetons)
        ordre.push_back(j);
    // The longest token first: it reaches the fewest words, so the running
    // set is small from the start and an empty one stops the search early.
    std::stable_sort(ordre.begin(), ordre.end(), [](nbk::ChaineN const &a, nbk::ChaineN const &b) {
        if (a.Longueur() != b.Longueur())
            return a.Longueur() > b.Longueur();
        return a.Prete() < b.Prete();
    });
    std::map<uint32_t, unsigned int> courant;
    bool premier = true;
    nbk::ListeT<uint32_t> nosMots;
    for (nbk::ChaineN const &jeton : ordre) {
        // The error allowance depends on the token, so each token works on its own copy and the
        // caller's options stay unchanged.
        nbk::OptionRechercheAutomate copie = options;
        if (recuperation != nullptr)
            copie.parametre =
                static_cast<uint8_t>(std::min(lex::NombreErreurMaxSelonChaine(jeton.Longueur(), langue), 255u));
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        automate->FormesPour(jeton, formes, copie, recuperation);
        if (recuperation != nullptr) {
            // Orders by cost, then by number of recoveries, then by text, so which forms survive
            // the cut to 10 does not depend on the order in which the automaton found them.
            // Without a recovery filter every form is kept.
            std::stable_sort(formes.begin(), formes.end(), [](auto const &a, auto const &b) {
                if (a.cout != b.cout)
                    return a.cout < b.cout;
                if (a.nbRecuperations != b.nbRecuperations)
                    return a.nbRecuperations < b.nbRecuperations;
                return a.forme.Prete() < b.forme.Prete();
            });
            if (formes.size() > 10)
                formes.erase(formes.begin() + 10, formes.end());
        }
        std::map<uint32_t, unsigned int> couts;
        for (auto const &f : formes) {
            // DonneInfosPourNo raises for a number outside the block, so such a form is passed
            // over here and the search goes on.
            if (f.no >= petitsMots->DonneNombreInfo())
                continue;
            petitsMots->DonneInfosPourNo(static_cast<int>(f.no), nosMots);
            for (uint64_t k = 0; k < nosMots.Taille(); ++k) {
                // emplace leaves an existing entry alone, so a word reached again needs the
                // explicit comparison: forms of cost 3 and then 1 leave the word at 1.
                auto [it, nouveau] = couts.emplace(nosMots[k], f.cout);
                if (!nouveau && f.cout < it->second)
                    it->second = f.cout;
            }
        }
        // The first token fills the set directly; intersecting it with the still empty courant
        // would always leave nothing.
        if (premier) {
            courant = std::move(couts);
            premier = false;
        } else {
            // A word two tokens reach costs both; the sum is held in one byte.
            std::map<uint32_t, unsigned int> commun;
            // Only words present on both sides remain. With words 4 and 9 at costs 1 and 2, and a
            // token reaching 9 and 12 at costs 3 and 0, only word 9 is left, at cost 5. courant is
            // walked in increasing order, so each insertion belongs at the end, as the hint says.
            for (auto const &[mot, cout] : courant) {
                auto const it = couts.find(mot);
                if (it != couts.end())
                    commun.emplace_hint(commun.end(), mot, std::min(cout + it->second, 255u));
            }
            courant = std::move(commun);
        }
        // Later tokens can only remove words, so an empty set is final and the remaining automaton
        // searches are spared.
        if (courant.empty())
            break;
    }
    // The map is ordered by word number, which gives the result its increasing order without
    // another sort.
    for (auto const &[mot, cout] : courant)
        mots.Ajoute(nbk::Paire<unsigned int, unsigned char>(mot, static_cast<unsigned char>(cout)));
}

// The tests run from the longest length down, so the first that holds decides. From 3 letters up,
// at least two letters always remain: 5 letters may lose 3, and 9 may lose 4.
uint32_t NbCaracteresAEnleverOptionnelParDefaut(uint64_t longueur)
{
    if (longueur >= 9)
        return 4;
    if (longueur >= 5)
        return 3;
    if (longueur == 4)
        return 2;
    if (longueur == 3)
        return 1;
    return 0;
}

// The length counts only when limite is true, and then shorter strings are allowed more additions:
// 2 for 4 letters but 1 for 5.
uint32_t NbCaracteresAAjouterOptionnelParDefaut(uint64_t longueur, bool limite)
{
    if (!limite)
        return 3;
    return longueur < 5 ? 2 : 1;
}

// Stops at the first such character; an empty text gives false.
bool ContientTiretOuTDU(nbk::ChaineN const &texte)
{
    for (char16_t const c : texte)
        if (UniCaractere::EstTiretOuTDU(c))
            return true;
    return false;
}
