/*
 * Walks a client's detections and turns one into what an editor draws, reading everything live
 * from the client: the cut into sentences, the local analyses and the per-sentence order index. A
 * sentence iterator steps a raw pointer along one index, while a text iterator also looks up its
 * sentence's rank in the cut whenever it has to cross into another sentence. The two searches
 * place a text iterator at a caret, then step it past detections the pane does not show. Since the
 * iterators keep pointers into the client's vectors, a change to those vectors invalidates them.
 * The pane test and the component builder both choose by the index of the detection's kind, so the
 * order of the variant's alternatives matters here.
 */
#include "LibQuorvel/protocol/IterateursDetections.h"

#include <algorithm>
#include <cstring>
#include <variant>

#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/text/ContexteIdentificateurPhrase.h"

namespace correcteur::async {

using correcteur::analyse::Detection;

namespace {

Uuid UuidDe(ReferenceIdentificateurPhrase const &r)
{
    Uuid u{};
    std::memcpy(u.data, r.Octets(), 16);
    return u;
}

// Gives a default reference when the client's context knows no such sentence, so the iterator
// constructors need no failure path.
ReferenceIdentificateurPhrase ReferencePour(ClientCorrecteurAsync const &client, Uuid const &id)
{
    auto r = client.DonneContexteIdentificateurPhrase().DonneReferenceIdentificateurPhrase(
        id, RefProprietaireInfo::CreeRefProprietaireIterateur());
    return r ? *r : ReferenceIdentificateurPhrase();
}

// The error type of a kind that carries one (every kind but the alert and the
// prism highlight).
std::optional<int32_t> TypeDuGenre(Detection const &d)
{
    // std::visit would throw the same exception by itself; the explicit test puts the failure
    // before any dispatch.
    if (d.genre.valueless_by_exception())
        throw std::bad_variant_access();
    return std::visit(
        [](auto const &g) -> std::optional<int32_t> {
            // Chosen at compile time for each kind: a kind with a member named type yields its
            // number, any other yields nothing. A new kind with such a member is therefore picked
            // up without a change here.
            if constexpr (requires { g.type; })
                return static_cast<int32_t>(g.type);
            else
                return std::nullopt;
        },
        d.genre);
}

// The pane of an error type, by its number in the common table; 0 for none.
ePrisme VoletDuType(int32_t t)
{
    // The number sets below do not overlap, so the order of the tests does not matter. Numbers in
    // none of them, such as 37, 40 to 48 or 65, fall through to ePrismeInvalide, as do negative
    // ones. For example, 38 fails the first two ranges and is found in the repetitions list.
    auto dans = [t](std::initializer_list<int32_t> l) { return std::find(l.begin(), l.end(), t) != l.end(); };
    if (t >= 0 && t <= 5)
        return ePrismeLangue;
    if (t >= 6 && t <= 8)
        return ePrismeTypographie;
    if (dans({9, 38, 39, 75, 76}))
        return ePrismeStyleRepetitions;
    if ((t >= 10 && t <= 16) || dans({61, 64, 66, 74}))
        return ePrismeStyleTournures;
    if (t >= 17 && t <= 24)
        return ePrismeStyleVocabulaire;
    if ((t >= 25 && t <= 31) || dans({67, 69}))
        return ePrismeStyleLisibilite;
    if (t >= 32 && t <= 36)
        return ePrismeStyleInclusivite;
    if (t >= 49 && t <= 54)
        return ePrismePragmatique;
    if (t >= 55 && t <= 58)
        return ePrismeSemantique;
    if (dans({59, 60, 63}))
        return ePrismeLogique;
    if (dans({62, 73}))
        return ePrismeVigimel;
    return ePrismeInvalide;
}

// The absolute start of a sentence of the cut, when it is placed.
std::optional<int32_t> DebutPhrase(ClientCorrecteurAsync const &client, Uuid const &id)
{
    // This map and the ordered cut are two views of the sentences: this one answers where a
    // sentence starts, RangPhrase answers what comes before and after it.
    auto const it = client.decoupageSelonIdentificateur.find(id);
    if (it == client.decoupageSelonIdentificateur.end())
        return std::nullopt;
    return it->second.debut.position;
}

// The rank in the cut of the sentence with that id; the cut's size when it is not
// placed.
std::size_t RangPhrase(ClientCorrecteurAsync const &client, Uuid const &id)
{
    auto const it = client.TrouvePhrase(id);
    // The lookup's result is checked against the id as well as against the end, so an iterator on
    // some other sentence counts as not placed. Callers recognise that case by a rank equal to the
    // cut's size, which is never a valid index.
    if (it == client.decoupageSelonOrdre.end() || it->idPhrase != id)
        return client.decoupageSelonOrdre.size();
    return static_cast<std::size_t>(it - client.decoupageSelonOrdre.begin());
}

DetectionComposantTexte Composant(ClientCorrecteurAsync const &client, int32_t debutPhrase, Detection const &d)
{
    // A variant without a value has the index variant_npos, which the switch below would send to
    // its default branch and return as a detection without underline. The throw keeps that from
    // passing silently.
    if (d.genre.valueless_by_exception())
        throw std::bad_variant_access();
    DetectionComposantTexte c;
    // The sum is made in unsigned arithmetic because signed overflow is undefined; out-of-range
    // values wrap instead. Ordinarily a sentence at 100 with a detection from 5 to 9 gives 105 to
    // 109.
    c.debut = Coord1D(static_cast<int32_t>(static_cast<uint32_t>(debutPhrase) +
                                           static_cast<uint32_t>(d.intervalle.borneDebut)));
    c.fin = Coord1D(static_cast<int32_t>(static_cast<uint32_t>(debutPhrase) +
                                         static_cast<uint32_t>(d.intervalle.borneFin)));
    switch (d.genre.index()) {
    case 0: {
        auto const &v = std::get<0>(d.genre);
        int32_t const souligne = static_cast<int32_t>(v.typeSoulignement);
        uint8_t octet = 1;
        // The bytes unpack through DepuisOctet: 13 is a bold wavy line (1 + 2*2 + 8), 3 a dotted
        // one (1 + 1*2), 21 a wavy one with light emphasis (1 + 2*2 + 16), 17 a plain one with
        // light emphasis (1 + 16) and 1 a plain one. Types 5, 7 and 10 turn from plain to wavy
        // when the correction is manual.
        switch (souligne) {
        case 1: case 11: octet = 13; break;
        case 2: octet = 3; break;
        case 4: case 6: case 9: octet = 21; break;
        case 5: case 7: case 10: octet = v.correctionManuelle ? 21 : 17; break;
        default: octet = 1; break;
        }
        c.style = StyleDetection::DepuisOctet(octet);
        // A lambda, so that the client is asked only for the underline types whose colour depends
        // on the answer; the grey and colourless ones never ask.
        auto corrigee = [&] { return client.EstDetectionCorrigee({c.debut, c.fin}, v); };
        // Colour is chosen separately from style, so types that share a byte may differ: 4 and 6
        // are both drawn as 21, but uncorrected 4 is red and 6 is blue. Types 8 to 10 stay grey
        // even when corrected.
        if (souligne >= 1 && souligne <= 5)
            c.couleur = corrigee() ? kSouligneVert : kSouligneRouge;
        else if (souligne == 6 || souligne == 7 || souligne == 11)
            c.couleur = corrigee() ? kSouligneVert : kSouligneBleu;
        else if (souligne >= 8 && souligne <= 10)
            c.couleur = kSouligneGris;
        else
            c.couleur = kSouligneAucun;
        break;
    }
    case 1:
        c.style = StyleDetection::DepuisOctet(1);
        c.couleur = kSouligneRouge;
        break;
    case 2:
    // Both kinds name a prism and take its colour. The style is left at its default, all zero, so
    // no underline is drawn and only the colour is set. An identifier without a filter gets
    // kCouleurFiltreAucune, which still counts as a prism colour.
    case 7: {
        nbk::ChaineN const &ident =
            d.genre.index() == 2 ? std::get<2>(d.genre).identPrisme : std::get<7>(d.genre).identPrisme;
        Filtre const *f = Prisme::FiltreAvecIdUnique(ident);
        c.couleur = f != nullptr ? CouleurDetection(f->DonneCouleur()) : CouleurDetection(kCouleurFiltreAucune);
        break;
    }
    default:
        c.couleur = kSouligneAucun;
        break;
    }
    return c;
}

} // namespace

// ---- StyleDetection ----

StyleDetection StyleDetection::DepuisOctet(uint8_t octet)
{
    // Bit 0 is the drawn flag, bits 1 and 2 the line kind, bit 3 bold, bits 4 and 5 the emphasis;
    // bits 6 and 7 are dropped. So 21, binary 010101, gives drawn, kind 2, not bold, emphasis 1.
    StyleDetection s;
    s.souligne = octet & 1u;
    s.trait = (octet >> 1) & 3u;
    s.gras = (octet >> 3) & 1u;
    s.accent = (octet >> 4) & 3u;
    return s;
}

// The exact inverse of DepuisOctet for values below 64; equality of styles is defined on this
// byte, so a new field has to be packed here too.
uint8_t StyleDetection::DonneOctet() const
{
    return static_cast<uint8_t>(souligne | (trait << 1) | (gras << 3) | (accent << 4));
}

// ---- The pane test ----

bool DetectionEstAfficheeDansVolet(Detection const &detection, IdPrisme volet)
{
    if (detection.genre.valueless_by_exception())
        throw std::bad_variant_access();
    switch (detection.genre.index()) {
    case 1:
        return volet == IdPrisme(ePrismeLangue);
    // The pane shows a prism highlight when the highlight's filter is the pane's own or lies below
    // it in the filter tree. If either filter cannot be found, the detection is not shown.
    case 7: {
        Filtre const *f = Prisme::FiltreAvecIdUnique(std::get<7>(detection.genre).identPrisme);
        Filtre const *v = FiltrePourId(volet);
        return f != nullptr && v != nullptr && f->DescendantDeOuEgal(v);
    }
    // The remaining kinds are matched by error type, and only with the exact pane: a parent pane
    // does not match here. The optional is dereferenced unchecked, which relies on each kind that
    // reaches this branch having a type; a new kind without one needs its own case.
    default: {
        ePrisme const p = VoletDuType(*TypeDuGenre(detection));
        // Without the first test, a type that belongs to no pane would match a request for the
        // invalid pane.
        return p != ePrismeInvalide && volet == IdPrisme(p);
    }
    }
}

// ---- IterateurDetectionsPhrase ----

IterateurDetectionsPhrase::IterateurDetectionsPhrase(ClientCorrecteurAsync const *client, Uuid const &idPhrase,
                                                     uint32_t const *courant,
                                                     std::vector<Detection> const *detections)
    : client(client), phrase(ReferencePour(*client, idPhrase)), courant(courant), detections(detections)
{
}

// The index holds positions in the detections vector, not detection ids. A null index means the
// sentence has no results, and both bounds then hold null pointers and compare equal, so a loop
// from Debut to Fin runs zero times. With an index, the analysis must exist as well, since at()
// throws for an absent id.
IterateurDetectionsPhrase IterateurDetectionsPhrase::Debut(ClientCorrecteurAsync const &client, Uuid const &idPhrase)
{
    std::vector<uint32_t> const *ordre = client.DonneOrdreDetections(idPhrase);
    if (ordre == nullptr)
        return {&client, idPhrase, nullptr, nullptr};
    return {&client, idPhrase, ordre->data(), &client.analysesLocales.at(idPhrase).detections};
}

IterateurDetectionsPhrase IterateurDetectionsPhrase::Fin(ClientCorrecteurAsync const &client, Uuid const &idPhrase)
{
    std::vector<uint32_t> const *ordre = client.DonneOrdreDetections(idPhrase);
    if (ordre == nullptr)
        return {&client, idPhrase, nullptr, nullptr};
    // One past the last index entry: it may be compared and stepped back from, but not
    // dereferenced.
    return {&client, idPhrase, ordre->data() + ordre->size(), &client.analysesLocales.at(idPhrase).detections};
}

IntervalleDetectionsPhrase IterateurDetectionsPhrase::Intervalle(ClientCorrecteurAsync const &client,
                                                                 Uuid const &idPhrase)
{
    return {Debut(client, idPhrase), Fin(client, idPhrase)};
}

IterateurDetectionsPhrase &IterateurDetectionsPhrase::operator++()
{
    ++courant;
    return *this;
}

IterateurDetectionsPhrase IterateurDetectionsPhrase::operator++(int)
{
    IterateurDetectionsPhrase avant = *this;
    ++courant;
    return avant;
}

IterateurDetectionsPhrase &IterateurDetectionsPhrase::operator--()
{
    --courant;
    return *this;
}

IterateurDetectionsPhrase IterateurDetectionsPhrase::operator--(int)
{
    IterateurDetectionsPhrase avant = *this;
    --courant;
    return avant;
}

Uuid IterateurDetectionsPhrase::DonneIdPhrase() const
{
    return UuidDe(phrase);
}

// ---- IterateurDetectionsTexte ----

IterateurDetectionsTexte::IterateurDetectionsTexte(ClientCorrecteurAsync const *client, Uuid const &idPhrase,
                                                   uint32_t const *courant, uint32_t const *premier,
                                                   uint32_t const *fin, std::vector<Detection> const *detections)
    : client(client), phrase(ReferencePour(*client, idPhrase)), courant(courant), premier(premier), fin(fin),
      detections(detections)
{
}

// A null courant is what EstFin tests and the nil sentence is what equality tests, so both must be
// reset together. premier may keep its old value: operator-- reads it only when courant is not
// null.
void IterateurDetectionsTexte::DevientFin()
{
    phrase = ReferenceIdentificateurPhrase();
    courant = nullptr;
    fin = nullptr;
    detections = nullptr;
}

// Sentences without results and those with an empty index are both skipped, which keeps courant on
// a real detection or null. A rank equal to the cut's size is allowed, so callers can pass rang +
// 1 from the last sentence and get the end.
void IterateurDetectionsTexte::PlaceSurPhraseOuSuivante(std::size_t rang)
{
    auto const &ordre = client->decoupageSelonOrdre;
    for (; rang < ordre.size(); ++rang) {
        Uuid const &id = ordre[rang].idPhrase;
        std::vector<uint32_t> const *index = client->DonneOrdreDetections(id);
        if (index == nullptr || index->empty())
            continue;
        phrase = ReferencePour(*client, id);
        premier = courant = index->data();
        fin = index->data() + index->size();
        detections = &client->analysesLocales.at(id).detections;
        return;
    }
    DevientFin();
}

IterateurDetectionsTexte IterateurDetectionsTexte::Debut(ClientCorrecteurAsync const &client)
{
    // Starting from the end supplies the client pointer that the placing step reads.
    IterateurDetectionsTexte it = Fin(client);
    it.PlaceSurPhraseOuSuivante(0);
    return it;
}

IterateurDetectionsTexte IterateurDetectionsTexte::Fin(ClientCorrecteurAsync const &client)
{
    return {&client, Uuid{}, nullptr, nullptr, nullptr, nullptr};
}

IntervalleDetectionsTexte IterateurDetectionsTexte::Intervalle(ClientCorrecteurAsync const &client)
{
    return {Debut(client), Fin(client)};
}

IterateurDetectionsTexte &IterateurDetectionsTexte::operator++()
{
    // Stepping from the end stays at the end, so the search loops may advance without passing it.
    if (courant == nullptr)
        return *this;
    ++courant;
    if (courant != fin)
        return *this;
    // The rank is looked up afresh instead of being stored in the iterator, so it reflects the cut
    // as it is at this step.
    std::size_t const rang = RangPhrase(*client, UuidDe(phrase));
    if (rang >= client->decoupageSelonOrdre.size()) {
        // The sentence left the cut: the walk cannot say what follows it.
        DevientFin();
        return *this;
    }
    PlaceSurPhraseOuSuivante(rang + 1);
    return *this;
}

IterateurDetectionsTexte IterateurDetectionsTexte::operator++(int)
{
    IterateurDetectionsTexte avant = *this;
    ++*this;
    return avant;
}

IterateurDetectionsTexte &IterateurDetectionsTexte::operator--()
{
    // Within a sentence a step back is a pointer move; premier marks where the previous sentence
    // has to be sought instead.
    if (courant != nullptr && courant != premier) {
        --courant;
        return *this;
    }
    auto const &ordre = client->decoupageSelonOrdre;
    // From the end the search starts at the cut's size, so the first sentence tried is the last
    // one. From a detection it starts at its own sentence's rank, and the decrement at the top of
    // the loop moves to the one before.
    std::size_t rang = courant == nullptr ? ordre.size() : RangPhrase(*client, UuidDe(phrase));
    if (courant != nullptr && rang >= ordre.size()) {
        DevientFin();
        return *this;
    }
    while (rang > 0) {
        --rang;
        Uuid const &id = ordre[rang].idPhrase;
        std::vector<uint32_t> const *index = client->DonneOrdreDetections(id);
        if (index == nullptr || index->empty())
            continue;
        phrase = ReferencePour(*client, id);
        premier = index->data();
        fin = index->data() + index->size();
        // Valid because empty indexes were skipped above: the last detection in (start, end) order
        // becomes the current one.
        courant = fin - 1;
        detections = &client->analysesLocales.at(id).detections;
        return *this;
    }
    DevientFin();
    return *this;
}

IterateurDetectionsTexte IterateurDetectionsTexte::operator--(int)
{
    IterateurDetectionsTexte avant = *this;
    --*this;
    return avant;
}

// End iterators are equal through the nil sentence alone, whatever their pointers. Otherwise the
// sentence and the place in its index must both match; the client is not compared.
bool IterateurDetectionsTexte::operator==(IterateurDetectionsTexte const &autre) const
{
    return phrase == autre.phrase && (UuidDe(phrase).is_nil() || courant == autre.courant);
}

Uuid IterateurDetectionsTexte::DonneIdPhrase() const
{
    return UuidDe(phrase);
}

int64_t IterateurDetectionsTexte::DebutAbsolu() const
{
    // Added in 64 bits, so the sum cannot overflow as a 32-bit one could. A sentence that is not
    // placed in the cut counts as starting at 0, which leaves the position relative to the
    // sentence.
    return int64_t{DebutPhrase(*client, UuidDe(phrase)).value_or(0)} + (**this).intervalle.borneDebut;
}

int64_t IterateurDetectionsTexte::FinAbsolue() const
{
    return int64_t{DebutPhrase(*client, UuidDe(phrase)).value_or(0)} + (**this).intervalle.borneFin;
}

IterateurDetectionsPhrase IterateurDetectionsTexte::DonneIterateurPhrase() const
{
    return {client, UuidDe(phrase), courant, detections};
}

// rang must be a valid place of the cut, since its entry is read at once.
bool IterateurDetectionsTexte::PlaceAuCurseur(std::size_t rang, Coord1D curseur)
{
    auto const phrase = client->decoupageSelonOrdre.begin() + static_cast<std::ptrdiff_t>(rang);
    int32_t const a = curseur - phrase->debut;
    std::vector<uint32_t> const *index = client->DonneOrdreDetections(phrase->idPhrase);
    if (index == nullptr || index->empty()) {
        PlaceSurPhraseOuSuivante(rang + 1);
        return false;
    }
    auto const &liste = client->analysesLocales.at(phrase->idPhrase).detections;
    uint32_t const *premierIndex = index->data();
    uint32_t const *finIndex = premierIndex + index->size();
    // The binary search relies on the index being sorted by start. With a sentence at 100 and a
    // caret at 112, a is 12; among starts 3, 12, 12 and 30 it stops at the first 12. premier still
    // marks the 3, so a later step back can reach detections before the caret.
    uint32_t const *bas = std::lower_bound(premierIndex, finIndex, a, [&](uint32_t i, int32_t x) {
        return liste[i].intervalle.borneDebut < x;
    });
    *this = {client, phrase->idPhrase, bas, premierIndex, finIndex, &liste};
    // bas is then one past the index: not null, so EstFin would be false, yet not dereferenceable.
    // Moving on restores the rule that a text iterator is on a detection or at the end.
    if (bas == finIndex) {
        // Nothing of this sentence starts at or after the caret: the walk goes on
        // with the following sentences, never back before the caret.
        PlaceSurPhraseOuSuivante(rang + 1);
    }
    return true;
}

IterateurDetectionsTexte IterateurDetectionsTexte::TrouveDetectionSuivante(ClientCorrecteurAsync const &client,
                                                                         IntervalleAbsolu const &intervalle,
                                                                         IdPrisme volet)
{
    IterateurDetectionsTexte it = Fin(client);
    auto const phrase = client.TrouvePhrase(intervalle.first);
    if (phrase == client.decoupageSelonOrdre.end())
        return it;
    it.PlaceAuCurseur(static_cast<std::size_t>(phrase - client.decoupageSelonOrdre.begin()), intervalle.first);
    // Past the detections that start at the caret and end before the interval's
    // end, or that the pane does not show; then past the interval's own detection,
    // and every other one on exactly the same place: the search always moves on.
    // Places are compared in the text, also once the walk has moved on to another
    // sentence (a sentence may start where the caret's one ends).
    int64_t const s = intervalle.first.position, e = intervalle.second.position;
    // For the interval 10 to 14 and shown detections 10-12, 10-14 and 10-20, this loop passes
    // 10-12, the next one passes 10-14, and the result is 10-20. EstFin is tested first in each
    // loop because the other tests dereference the iterator.
    while (!it.EstFin() && it.DebutAbsolu() == s && (it.FinAbsolue() < e || !it.EstAfficheeDansVolet(volet)))
        ++it;
    while (!it.EstFin() && it.DebutAbsolu() == s && it.FinAbsolue() == e)
        ++it;
    while (!it.EstFin() && !it.EstAfficheeDansVolet(volet))
        ++it;
    return it;
}

IterateurDetectionsTexte IterateurDetectionsTexte::TrouveDetectionPrecedente(ClientCorrecteurAsync const &client,
                                                                           IntervalleAbsolu const &intervalle,
                                                                           IdPrisme volet)
{
    IterateurDetectionsTexte const debut = Debut(client);
    IterateurDetectionsTexte it = Fin(client);
    // Without any detection in the text there is nothing to step back to; past this point, a step
    // back from the end is sure to land on the last detection.
    if (debut.EstFin())
        return it;
    auto const phrase = client.TrouvePhrase(intervalle.first);
    if (phrase != client.decoupageSelonOrdre.end()) {
        std::size_t const rang = static_cast<std::size_t>(phrase - client.decoupageSelonOrdre.begin());
        // When the caret's sentence has no detection, the iterator is already in a later sentence,
        // and the skipping loop below is left out.
        bool const avecDetections = it.PlaceAuCurseur(rang, intervalle.first);
        int64_t const s = intervalle.first.position, e = intervalle.second.position;
        // For the interval 10 to 14 and shown detections 2-5, 10-12 and 10-14, the loop passes
        // 10-12 and stops on 10-14; the step back then returns 10-12, which precedes the
        // interval's own detection in (start, end) order.
        while (avecDetections && !it.EstFin() && it.DebutAbsolu() == s &&
               (it.FinAbsolue() < e || !it.EstAfficheeDansVolet(volet)))
            ++it;
    }
    // it is the first detection at or after the interval (or the end): the one
    // before it, then back to one the pane shows.
    if (it == debut)
        return Fin(client);
    --it;
    // The loop must stop at the first detection: one more step back would give the end, which the
    // pane test cannot dereference. That first one is therefore tested separately below.
    while (it != debut && !it.EstAfficheeDansVolet(volet))
        --it;
    if (it == debut && !it.EstAfficheeDansVolet(volet))
        return Fin(client);
    return it;
}

// ---- Text components ----

DetectionComposantTexte DonneDetectionComposantTexte(IterateurDetectionsPhrase const &it)
{
    ClientCorrecteurAsync const &client = *it.DonneClient();
    std::optional<int32_t> const debut = DebutPhrase(client, it.DonneIdPhrase());
    // A sentence that is not placed still gives a component, with positions counted from 0; the
    // variant with correction gives nothing in that case.
    return Composant(client, debut.value_or(0), *it);
}

std::optional<DetectionComposantTexte> DonneDetectionComposantTexteAvecCorrection(ClientCorrecteurAsync const &client,
                                                                                  IntervalleDocument const &intervalle,
                                                                                  IdPrisme volet)
{
    // Only the first pair is used, so the client's order decides which detection is drawn when
    // several could be corrected.
    std::vector<std::pair<Uuid, int32_t>> const aCorriger = client.DonneDetectionsACorriger(intervalle, volet);
    if (aCorriger.empty())
        return std::nullopt;
    auto const &[idPhrase, idDetection] = aCorriger.front();
    auto const analyse = client.analysesLocales.find(idPhrase);
    if (analyse == client.analysesLocales.end())
        return std::nullopt;
    auto const &detections = analyse->second.detections;
    // The client names the detection by its id, which is not its position in the vector, hence the
    // linear search. If the id is no longer in the results, nothing is returned.
    auto const d = std::find_if(detections.begin(), detections.end(),
                                [id = idDetection](Detection const &x) { return x.id == id; });
    std::optional<int32_t> const debut = DebutPhrase(client, idPhrase);
    if (d == detections.end() || !debut)
        return std::nullopt;
    return Composant(client, *debut, *d);
}

} // namespace correcteur::async
