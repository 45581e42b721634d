/*
 * Writes the phonetic sections of the search index and reads them back. On the writing side, each
 * transcription is checked, turned into a packed form-and-rank key and filed by syllable count;
 * its rhyme gets a number once all rhymes are known, and the sections are then written. On the
 * reading side, a criterion's word is resolved to a target holding its entries and rhymes, which
 * serves both to add rhyming pairs and to choose the pronunciations shown with the results. The
 * two sides must agree on the record layouts and on the order of an entry's forms.
 */
#include "modules/common/recherche/TablesPhonetiques.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "modules/common/lexical/RimesLexique.h"
#include "modules/common/phonetique/FichierPhonetique.h"
#include "modules/common/recherche/IndexRechercheLexique.h"

namespace recherche {

using namespace index_recherche;

// Cuts the transcription into sounds and joins them from the last nucleus to the end: with five
// sounds and the nucleus at index 3, the rhyme is sounds 3 and 4. When DernierNoyau returns an
// index at or past the end, the loop does not run and the rhyme is empty, which the index writer
// takes as having none.
std::u16string RimeDeTranscription(std::u16string_view transcription,
                                   modules::LanguePhonetique::ClassesRimes const &classes)
{
    std::vector<std::u16string> const sons = modules::SonsDeCle(phonetique::CleDeTranscription(transcription), classes);
    std::size_t const noyau = modules::DernierNoyau(sons, classes);
    std::u16string rime;
    for (std::size_t i = noyau; i < sons.size(); ++i)
        rime += sons[i];
    return rime;
}

namespace {

// Raised for a record shorter than its layout requires. As it does not return, Lecteur can read
// straight after its bounds check.
[[noreturn]] void Abime(std::string const &raison)
{
    throw nbk::exceptions::TableNonValide(
        UniChaine(("Index de recherche, rimes : " + raison).c_str(), UniChaine::kCodageUTF8));
}

// Writes the n low bytes of valeur, lowest first: 0x012345 over 3 bytes gives 45 23 01. Higher
// bits are dropped without notice, so the caller must have checked the range, and n may not exceed
// 8, the size of the buffer.
void Mets(nbk::TamponMemoire &octets, uint64_t valeur, int n)
{
    unsigned char b[8];
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(valeur >> (8 * i));
    octets.Mets(b, static_cast<uint64_t>(n));
}

// The length takes one byte, hence a limit of 255 units that callers must enforce. "ab" becomes 02
// 61 00 62 00.
void MetsTexte(nbk::TamponMemoire &octets, std::u16string_view texte)
{
    Mets(octets, texte.size(), 1);
    for (char16_t c : texte)
        Mets(octets, c, 2);
}

// Reads a record's bytes with every read held inside them.
class Lecteur {
public:
    // Keeps the address and size but no copy, so the bytes must stay valid until the last read,
    // not just during this call.
    explicit Lecteur(nbk::TamponMemoire const &vue)
        : p(reinterpret_cast<unsigned char const *>(vue.PreteDonneesBrutes())), n(vue.Taille())
    {
    }
    uint64_t Nombre(int largeur)
    {
        // The test comes before any byte is touched, and the position moves only after a complete
        // read.
        if (i + uint64_t(largeur) > n)
            Abime("enregistrement tronqué");
        uint64_t v = 0;
        for (int k = 0; k < largeur; ++k)
            v |= uint64_t(p[i + k]) << (8 * k);
        i += uint64_t(largeur);
        return v;
    }
    std::u16string Texte()
    {
        // The length is itself read from the record, but each unit goes through Nombre, so a
        // length larger than what remains raises the exception instead of reading past the end.
        uint64_t const longueur = Nombre(1);
        std::u16string t;
        t.reserve(longueur);
        for (uint64_t k = 0; k < longueur; ++k)
            t += static_cast<char16_t>(Nombre(2));
        return t;
    }

private:
    unsigned char const *p;
    uint64_t n;
    // Offset of the next unread byte; it never exceeds n.
    uint64_t i = 0;
};

nbk::DonneesClefsEntierTriesSurDisque const *Section(IndexRechercheLexique const &index, uint32_t code)
{
    return index.Table(code);
}

// The entry of key cle, by bisection; nothing when the table has none.
std::optional<uint64_t> Entree(nbk::DonneesClefsEntierTriesSurDisque const &table, uint64_t cle)
{
    // The search range is half-open and needs ascending keys. Looking for 9 among 2, 5, 9: the
    // middle is position 1, 5 is too small, bas becomes 2, and position 2 is returned. The result
    // is a position in the table, not a key.
    uint64_t bas = 0, haut = table.DonneNombre();
    while (bas < haut) {
        uint64_t const milieu = bas + (haut - bas) / 2;
        uint64_t const c = table.Cle(milieu);
        if (c == cle)
            return milieu;
        if (c < cle)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return std::nullopt;
}

std::u16string TexteEntree(nbk::DonneesClefsEntierTriesSurDisque const &table, uint64_t i)
{
    Lecteur l(table.VueDonnees(table.Position(i)));
    return l.Texte();
}

} // namespace

void AjouteTablesPhonetiques(lexique::Lexique const &lexique, SourcesPhonetiquesIndex const &sources,
                             unsigned bitsForme, uint32_t rangMax, nbk::TamponMemoire &donnees,
                             std::vector<std::pair<uint32_t, uint64_t>> &repertoire)
{
    if (sources.classes == nullptr || sources.syllabation == nullptr)
        throw std::invalid_argument("index: the phonetic tables need the language's sound classes and syllabation");
    uint32_t const nbEntrees = lexique.NbEntrees();
    nbk::AutomateAcycliqueMin const &automate = lexique.AutomateFormes();
    // The forms of an entry and the entries of a form, asked for once each.
    std::unordered_map<uint32_t, std::vector<uint32_t>> formesEntree, entreesForme;
    // Lists the distinct entries of a form in the order of its readings. That order matters,
    // because an entry's position in the list is the rank packed into its key. The returned
    // reference stays valid as other forms are added, since an unordered_map does not move its
    // elements.
    auto const entreesDe = [&](uint32_t noForme) -> std::vector<uint32_t> const & {
        auto [place, nouvelle] = entreesForme.try_emplace(noForme);
        if (nouvelle) {
            nbk::AutomateAcycliqueMin::_Forme f;
            // A form number the automaton does not know leaves an empty list in the cache, and the
            // caller then refuses the transcription for lack of a reading.
            if (automate.FormePourNo(noForme, f)) {
                std::vector<lexique::Lexique::Lecture> lectures;
                lexique.LecturesDeForme(noForme, f.forme, lectures);
                for (auto const &l : lectures)
                    if (std::find(place->second.begin(), place->second.end(), l.noEntree) == place->second.end())
                        place->second.push_back(l.noEntree);
            }
        }
        return place->second;
    };

    // The distinct (entry, rhyme) pairs of each form's readings.
    std::map<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>> parForme;
    // Pairs of packed key and entry number, grouped by syllable count and by rhyme number.
    std::map<uint64_t, std::vector<std::pair<uint32_t, uint32_t>>> syllabes, rimes;
    std::map<std::u16string, uint32_t> nosRimes;
    // A checked transcription waiting for its rhyme's number, which cannot be given before all the
    // texts have been collected.
    struct Lue {
        uint32_t noForme, cle, noMot;
        std::u16string rime;
    };
    std::vector<Lue> lues;
    lues.reserve(sources.transcriptions.size());
    for (TranscriptionIndex const &t : sources.transcriptions) {
        std::string const quoi = "transcription of entry " + std::to_string(t.noMot) + ", form index " +
                                 std::to_string(t.indiceForme);
        if (t.noMot == 0 || t.noMot > nbEntrees)
            throw std::invalid_argument("index: " + quoi + ": the entry is beyond the lexicon's " +
                                        std::to_string(nbEntrees));
        if (t.transcription.empty() || t.transcription.size() > 255)
            throw std::invalid_argument("index: " + quoi + ": " + std::to_string(t.transcription.size()) +
                                        " units (1 to 255)");
        auto [place, nouvelle] = formesEntree.try_emplace(t.noMot);
        if (nouvelle)
            lexique.NosFormesEntree(t.noMot, place->second);
        // The index refers to the list from NosFormesEntree. Transcriptions derives its index from
        // the same list when results are shown, so both depend on that order.
        if (t.indiceForme >= place->second.size())
            throw std::invalid_argument("index: " + quoi + ": the entry has " +
                                        std::to_string(place->second.size()) + " forms");
        uint32_t const noForme = place->second[t.indiceForme];
        std::vector<uint32_t> const &entrees = entreesDe(noForme);
        auto const rang = static_cast<uint32_t>(std::find(entrees.begin(), entrees.end(), t.noMot) - entrees.begin());
        if (rang >= entrees.size())
            throw std::invalid_argument("index: " + quoi + ": form #" + std::to_string(noForme) +
                                        " has no reading of the entry");
        // Checked before the shift below, as a larger rank might not fit in the bits above the
        // form number. The caller must choose rangMax and bitsForme to match.
        if (rang > rangMax)
            throw std::invalid_argument("index: " + quoi + ": form #" + std::to_string(noForme) + " has more than " +
                                        std::to_string(rangMax + 1) + " entries");
        // The rank sits above the form number: with bitsForme 20, rank 2 and form 7 give 2 *
        // 1048576 + 7 = 2097159. The form number must be less than 2 to the power bitsForme, or it
        // would spill into the rank.
        uint32_t const cle = (rang << bitsForme) | noForme;
        // One transcription can have several possible syllable counts and is filed under each of
        // them.
        for (unsigned n : sources.syllabation->NbSyllabes(nbk::ChaineN(std::u16string_view(t.transcription))))
            syllabes[n].emplace_back(cle, t.noMot);
        std::u16string rime = RimeDeTranscription(t.transcription, *sources.classes);
        if (!rime.empty()) {
            // MetsTexte writes the length in a single byte.
            if (rime.size() > 255)
                throw std::invalid_argument("index: " + quoi + ": a rhyme of more than 255 units");
            // The 0 is a placeholder until the numbering below; emplace keeps one element per
            // text.
            nosRimes.emplace(rime, 0);
        }
        lues.push_back({noForme, cle, t.noMot, std::move(rime)});
    }
    // The rhymes are numbered in the order of their texts, so that a text is
    // found by bisection over the numbers.
    uint32_t no = 0;
    // The map iterates in text order, so three rhymes get 0, 1 and 2 from the smallest text up. 0
    // is therefore a real rhyme, and a missing one needs the separate marker kSansRime.
    for (auto &[texte, n] : nosRimes)
        n = no++;
    // The highest number given is no - 1, so a count equal to kSansRime still leaves the marker
    // free.
    if (no > kSansRime)
        throw std::invalid_argument("index: " + std::to_string(no) + " rhymes do not fit 24 bits");
    for (std::size_t i = 0; i < lues.size(); ++i) {
        Lue const &l = lues[i];
        uint32_t const noRime = l.rime.empty() ? kSansRime : nosRimes.at(l.rime);
        // Readings without a rhyme stay out of the rhyme lists but are still recorded under their
        // form below, so that a search can find their entry.
        if (noRime != kSansRime)
            rimes[noRime].emplace_back(l.cle, l.noMot);
        std::vector<std::pair<uint32_t, uint32_t>> &items = parForme[l.noForme];
        std::pair<uint32_t, uint32_t> const item{l.noMot, noRime};
        // Two transcriptions of one entry that end in the same rhyme make a single item; the same
        // entry with two rhymes makes two.
        if (std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
        // The number of items is written in one byte.
        if (items.size() > 255)
            throw std::invalid_argument("index: form #" + std::to_string(l.noForme) +
                                        " has more than 255 rhymes of its readings");
    }

    EcrisTablePairesIndex(donnees, repertoire, IdentCritereAEnumCritere(kCritereNombreDeSyllabes), syllabes);
    EcrisTablePairesIndex(donnees, repertoire, IdentCritereAEnumCritere(kCritereRime), rimes);
    if (!nosRimes.empty()) {
        nbk::EcrivainClefsEntierTriesSurDisque table;
        // Going through the map in text order also yields ascending numbers, so the table can be
        // bisected by key in Entree and by text in NoRime.
        for (auto const &[texte, n] : nosRimes) {
            nbk::TamponMemoire octets;
            MetsTexte(octets, texte);
            table.Ajoute(n, octets);
        }
        repertoire.emplace_back(kSectionTextesRimes, table.Ecris(donnees));
    }
    if (!parForme.empty()) {
        nbk::EcrivainClefsEntierTriesSurDisque table;
        for (auto &[noForme, items] : parForme) {
            // Ordered by entry, then by rhyme number, so the record does not depend on the order
            // in which the transcriptions came.
            std::sort(items.begin(), items.end());
            nbk::TamponMemoire octets;
            // One count byte, then 3 bytes of entry and 3 of rhyme per item: two items take 13
            // bytes. Entry numbers must therefore fit in 24 bits. RimesDeForme reads the fields
            // back in this same order.
            Mets(octets, items.size(), 1);
            for (auto const &[noMot, noRime] : items) {
                Mets(octets, noMot, 3);
                Mets(octets, noRime, 3);
            }
            table.Ajoute(noForme, octets);
        }
        repertoire.emplace_back(kSectionRimesFormes, table.Ecris(donnees));
    }
}

// ---- Reading ----

std::vector<RimeLecture> RimesDeForme(IndexRechercheLexique const &index, uint32_t noForme)
{
    std::vector<RimeLecture> sortie;
    nbk::DonneesClefsEntierTriesSurDisque const *table = Section(index, kSectionRimesFormes);
    if (table == nullptr)
        return sortie;
    // A missing section and a form without a record both give an empty list; a record cut short
    // throws.
    std::optional<uint64_t> const i = Entree(*table, noForme);
    if (!i)
        return sortie;
    Lecteur l(table->VueDonnees(table->Position(*i)));
    uint64_t const n = l.Nombre(1);
    for (uint64_t k = 0; k < n; ++k) {
        RimeLecture p;
        p.noMot = static_cast<uint32_t>(l.Nombre(3));
        p.noRime = static_cast<uint32_t>(l.Nombre(3));
        sortie.push_back(p);
    }
    return sortie;
}

// Bisects positions by comparing texts, which works because rhymes were numbered in text order.
// Both sides compare UTF-16 units with the string's own ordering, not a language's alphabetical
// order. The answer is the key at the position found.
std::optional<uint32_t> NoRime(IndexRechercheLexique const &index, std::u16string_view rime)
{
    nbk::DonneesClefsEntierTriesSurDisque const *table = Section(index, kSectionTextesRimes);
    if (table == nullptr)
        return std::nullopt;
    uint64_t bas = 0, haut = table->DonneNombre();
    while (bas < haut) {
        uint64_t const milieu = bas + (haut - bas) / 2;
        std::u16string const t = TexteEntree(*table, milieu);
        if (t == rime)
            return static_cast<uint32_t>(table->Cle(milieu));
        if (t < rime)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return std::nullopt;
}

// An unknown number gives an empty text, just as a missing section does.
std::u16string TexteRime(IndexRechercheLexique const &index, uint32_t no)
{
    nbk::DonneesClefsEntierTriesSurDisque const *table = Section(index, kSectionTextesRimes);
    if (table == nullptr)
        return {};
    std::optional<uint64_t> const i = Entree(*table, no);
    return i ? TexteEntree(*table, *i) : std::u16string();
}

// Resolves the criterion's word to a form, then gathers the entries and distinct rhymes of that
// form's readings. Nothing is returned for an empty text, for a text that is no form of the
// lexicon, or when no reading has a rhyme.
std::optional<CibleRime> CibleDeCritere(IndexRechercheLexique const &index, lexique::Lexique const &lexique,
                                        CritereSimpleRechercheAvancee const &critere)
{
    ValeurRechercheAvancee const &attendu = critere.Parametre(kParametreResultatAttendu);
    std::u16string const texte =
        attendu.Type() == ValeurRechercheAvancee::Mot ? attendu.ValeurForme() : attendu.ValeurChaine();
    if (texte.empty())
        return std::nullopt;
    auto const forme = lexique.AutomateFormes().PremiereFormePour(nbk::ChaineN(std::u16string_view(texte)));
    if (!forme)
        return std::nullopt;
    CibleRime cible;
    cible.noForme = forme->no;
    // 0 means that the value was plain text and names no entry, so all the readings of the form
    // count.
    cible.noMot = attendu.Type() == ValeurRechercheAvancee::Mot ? attendu.ValeurNoMot() : 0;
    std::vector<RimeLecture> lectures = RimesDeForme(index, forme->no);
    // A word value names its entry; another entry spelt the same is another word.
    if (cible.noMot != 0 && std::any_of(lectures.begin(), lectures.end(),
                                        [&](RimeLecture const &p) { return p.noMot == cible.noMot; }))
        std::erase_if(lectures, [&](RimeLecture const &p) { return p.noMot != cible.noMot; });
    for (RimeLecture const &p : lectures) {
        // Entries are collected before rhymeless readings are skipped, so an entry without a rhyme
        // still counts as the searched word itself.
        if (std::find(cible.entrees.begin(), cible.entrees.end(), p.noMot) == cible.entrees.end())
            cible.entrees.push_back(p.noMot);
        if (p.noRime == kSansRime)
            continue;
        if (std::find(cible.rimes.begin(), cible.rimes.end(), p.noRime) == cible.rimes.end()) {
            // rimes and textes grow together: the same index gives a rhyme's number and its text.
            cible.rimes.push_back(p.noRime);
            cible.textes.push_back(TexteRime(index, p.noRime));
        }
    }
    if (cible.rimes.empty())
        return std::nullopt;
    return cible;
}

void AjoutePairesRimes(IndexRechercheLexique const &index, CibleRime const &cible,
                       ConteneurPaireNoFormeNoMot &conteneur)
{
    nbk::DonneesClefsEntierTriesSurDisque const *table = index.Table(IdentCritereAEnumCritere(kCritereRime));
    if (table == nullptr)
        return;
    for (uint32_t r : cible.rimes) {
        // Each rhyme is read into a separate container so that its pairs can be filtered before
        // they reach the results. Pairs of the target's own entries are dropped, which keeps the
        // word and its other forms from being listed as rhymes of themselves.
        ConteneurPaireNoFormeNoMot une = conteneur.Apparente();
        RempliTableauPaireNombre(*table, eOperateurClef::kEgal, r, une);
        for (std::size_t k = 0; k < une.Paires().Taille(); ++k) {
            PaireNoFormeNoMot const &p = une.Paires()[k];
            if (std::find(cible.entrees.begin(), cible.entrees.end(), p.noMot) == cible.entrees.end())
                conteneur.Ajoute(p);
        }
    }
}

// ---- The values of the results ----

ValeursPhonetiquesRequete::ValeursPhonetiquesRequete(IndexRechercheLexique const &index,
                                                     lexique::Lexique const &lexique_,
                                                     CritereRechercheAvancee const &requete,
                                                     dicophono::Syllabation const *syllabation_,
                                                     modules::LanguePhonetique::ClassesRimes const *classes_,
                                                     PrononciationsDeForme prononciations_)
    : lexique(lexique_), syllabation(syllabation_), classes(classes_), prononciations(std::move(prononciations_))
{
    // Without a source of pronunciations there is nothing to show, so both lists of criteria stay
    // empty.
    if (!prononciations)
        return;
    CritereRechercheAvancee::ListeCriteresConst trouves;
    requete.ContientCriteres(kCritereRime, trouves);
    if (classes != nullptr)
        for (CritereRechercheAvancee const *c : trouves)
            if (auto const *simple = dynamic_cast<CritereSimpleRechercheAvancee const *>(c);
                simple && simple->EstActif())
                try {
                    // The try block surrounds one criterion at a time, so a failure on one leaves
                    // the targets already gathered and those still to come.
                    if (std::optional<CibleRime> cible = CibleDeCritere(index, lexique, *simple))
                        cibles.push_back(std::move(*cible));
                } catch (nbk::exceptions::Exception const &) {
                    // A damaged record: that criterion gives its results no value.
                }
    CritereRechercheAvancee::ListeCriteresConst nombres;
    requete.ContientCriteres(kCritereNombreDeSyllabes, nombres);
    if (syllabation != nullptr)
        for (CritereRechercheAvancee const *c : nombres)
            if (auto const *simple = dynamic_cast<CritereSimpleRechercheAvancee const *>(c);
                simple && simple->EstActif())
                syllabes.emplace_back(simple->Parametre(kParametreOperateur).ValeurChaine(),
                                      simple->Parametre(kParametreResultatAttendu).ValeurNombre());
}

bool ValeursPhonetiquesRequete::SyllabesConviennent(unsigned nombre, UniChaine const &operateur, int valeur)
{
    // Widened to a signed type because valeur may be negative: compared as unsigned, -1 would
    // become 4294967295 and 3 > -1 would be false.
    int64_t const n = nombre;
    switch (OperateurNombreClefTriesPourOp(ValeurRechercheAvancee(operateur))) {
    case eOperateurClef::kInferieur: return n < valeur;
    case eOperateurClef::kInferieurOuEgal: return n <= valeur;
    case eOperateurClef::kSuperieur: return n > valeur;
    case eOperateurClef::kSuperieurOuEgal: return n >= valeur;
    case eOperateurClef::kDifferent: return n != valeur;
    // Equality shares the final return with any operator that has no case of its own.
    case eOperateurClef::kEgal: break;
    }
    return n == valeur;
}

// Finds the form's index within its entry, then asks the callback for the pronunciations at that
// index, dropping repeats and keeping their order. A form that is not one of the entry's gives an
// empty list.
std::vector<std::u16string> ValeursPhonetiquesRequete::Transcriptions(ContextePerso const &contexte,
                                                                      uint32_t noForme, uint32_t noMot) const
{
    std::vector<std::u16string> sortie;
    uint32_t indice = 0;
    {
        // The results of one entry are often many of its forms (a verb's):
        // its forms are read once for them all.
        std::lock_guard<std::mutex> const garde(verrouFormes);
        // The cache is shared by concurrent calls and changed inside this const method, so both
        // the lookup and the filling happen under the lock.
        auto [place, nouvelle] = formesEntrees.try_emplace(noMot);
        if (nouvelle)
            lexique.NosFormesEntree(noMot, place->second);
        std::vector<uint32_t> const &formes = place->second;
        indice = static_cast<uint32_t>(std::find(formes.begin(), formes.end(), noForme) - formes.begin());
        if (indice >= formes.size())
            return sortie;
    }
    // Called after the lock is released, so a slow callback does not hold up other threads; indice
    // was copied out for that reason.
    for (std::u16string &t : prononciations(contexte, noMot, indice))
        if (std::find(sortie.begin(), sortie.end(), t) == sortie.end())
            sortie.push_back(std::move(t));
    return sortie;
}

InfoFormeRechercheAvancee::ValeursParCritere
ValeursPhonetiquesRequete::Valeurs(ContextePerso const &contexte, uint32_t noForme, uint32_t noMot) const
{
    InfoFormeRechercheAvancee::ValeursParCritere valeurs;
    if (EstVide())
        return valeurs;
    auto const rimeCible = [&](std::u16string const &rime) {
        return std::any_of(cibles.begin(), cibles.end(), [&](CibleRime const &c) {
            return std::find(c.textes.begin(), c.textes.end(), rime) != c.textes.end();
        });
    };
    // The target words are transcribed once, at the first call that gets here, using that call's
    // contexte; later calls share the list. If a transcription throws, call_once lets the next
    // call try again, and the duplicate test keeps what was already added from appearing twice.
    std::call_once(lectureCibles, [&] {
        for (CibleRime const &c : cibles)
            for (uint32_t e : c.entrees)
                for (std::u16string &t : Transcriptions(contexte, c.noForme, e))
                    if (rimeCible(RimeDeTranscription(t, *classes)) &&
                        std::find(transcriptionsCibles.begin(), transcriptionsCibles.end(), t) ==
                            transcriptionsCibles.end())
                        transcriptionsCibles.push_back(std::move(t));
    });
    auto const ajoute = [&](UniChaine const &critere, std::u16string const &texte) {
        // The name is held in a local so that the view passed to ChaineN has text to point to.
        std::u16string const nom = critere;
        valeurs.Ajoute({nbk::ChaineN(std::u16string_view(nom)), ValeurRechercheAvancee::DepuisChaine(UniChaine(texte))});
    };
    for (std::u16string const &t : Transcriptions(contexte, noForme, noMot)) {
        // A form may have several pronunciations; those whose rhyme is not a target's are left out
        // of the rhyme value.
        if (!cibles.empty() && rimeCible(RimeDeTranscription(t, *classes)))
            ajoute(kCritereRime, t);
        if (!syllabes.empty()) {
            nbk::ListeT<unsigned> const comptes = syllabation->NbSyllabes(nbk::ChaineN(std::u16string_view(t)));
            // Every syllable criterion must hold, but each may be met by a different count of the
            // same transcription: with counts 2 and 3, "at least 3" and "less than 3" both pass.
            bool const convient = std::all_of(syllabes.begin(), syllabes.end(), [&](auto const &s) {
                return std::any_of(comptes.begin(), comptes.end(),
                                   [&](unsigned n) { return SyllabesConviennent(n, s.first, s.second); });
            });
            if (convient)
                ajoute(kCritereNombreDeSyllabes, t);
        }
    }
    // The target's own pronunciations go with each result under a separate name, even if none of
    // the result's transcriptions matched above.
    for (std::u16string const &t : transcriptionsCibles)
        ajoute(UniChaine(u"RimeAvec"), t);
    return valeurs;
}

} // namespace recherche
