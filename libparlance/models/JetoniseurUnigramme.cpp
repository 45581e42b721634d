#include "libparlance/models/JetoniseurUnigramme.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <sentencepiece_processor.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/UniCaractere.h"

namespace AnalyseNeuronale {

namespace {

constinit nbk::ChaineN const kPointsSuspensionSentencePiece(u"\u2026", TagStatique{});
// U+2581 and three full stops: the model's piece for a cut sentence.
constexpr std::string_view kPiecePointsSuspension = "\xE2\x96\x81...";

} // namespace

JetoniseurSentencePiece::JetoniseurSentencePiece(UniChemin const &modele)
    : Processeur(std::make_unique<sentencepiece::SentencePieceProcessor>())
{
    sentencepiece::util::Status const etat = Processeur->Load(to_string(modele));
    if (!etat.ok())
        throw nbk::exceptions::OuvertureEchouee(modele + UniChaine(u": ") +
                                                UniChaine(etat.ToString(), UniChaine::kCodageUTF8));
}

JetoniseurSentencePiece::~JetoniseurSentencePiece() = default;

int JetoniseurSentencePiece::IdJetonInconnu() const
{
    return Processeur->unk_id();
}

int JetoniseurSentencePiece::IdJetonCLS() const
{
    return Processeur->bos_id();
}

int JetoniseurSentencePiece::IdJetonSEP() const
{
    return Processeur->eos_id();
}

int JetoniseurSentencePiece::IdJetonPAD() const
{
    return Processeur->pad_id();
}

int JetoniseurSentencePiece::IdJetonVirgule() const
{
    return Processeur->PieceToId(",");
}

Jeton JetoniseurSentencePiece::JetonPointsDeSuspension() const
{
    return Jeton(0, 0, Processeur->PieceToId(kPiecePointsSuspension), kPointsSuspensionSentencePiece);
}

nbk::ChaineN JetoniseurSentencePiece::TexteAjuste(nbk::ChaineN const &normalise)
{
    nbk::ChaineN t = normalise;
    // Both changes are one unit for one: the normalisation's map still holds.
    if (t.EstToutEnMajuscules())
        t.Minusculise();
    std::u16string_view const v = t.Prete();
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (UniCaractere::EstLettre(v[i])) {
            char16_t const majuscule = UniCaractere::Majuscule(v[i]);
            if (majuscule != v[i])
                t.MetsCarAIndex(majuscule, i);
            break;
        }
    }
    return t;
}

namespace {

// For each byte offset b of the UTF-8 form of t (0 to its size), the UTF-16 offset
// of t at which the character holding byte b starts (debuts) and the offset just
// after the character holding byte b - 1 (fins), the UTF-8 form being the one
// nbk::ChaineN writes: one to three bytes per unit, four per surrogate pair, three
// for a lone surrogate. False when the sizes do not agree with taille.
bool PositionsOctetsSentencePiece(std::u16string_view t, std::size_t taille, std::vector<int32_t> &debuts,
                                  std::vector<int32_t> &fins)
{
    debuts.assign(taille + 1, static_cast<int32_t>(t.size()));
    fins.assign(taille + 1, 0);
    std::size_t octet = 0;
    for (std::size_t i = 0; i < t.size();) {
        char16_t const c = t[i];
        std::size_t unites = 1;
        std::size_t octets = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) {
            unites = 2;
            octets = 4;
        }
        if (octet + octets > taille)
            return false;
        for (std::size_t k = 0; k < octets; ++k) {
            debuts[octet + k] = static_cast<int32_t>(i);
            fins[octet + k + 1] = static_cast<int32_t>(i + unites);
        }
        octet += octets;
        i += unites;
    }
    return octet == taille;
}

} // namespace

void JetoniseurSentencePiece::Jetonise(ListeJetons &resultat, Textes const &textes, bool ajouteCLSetSEP) const
{
    // The working storage of this thread, kept from one call to the next: the
    // library clears its pieces and reuses them instead of allocating anew.
    thread_local sentencepiece::ImmutableSentencePieceText pieces;
    thread_local std::vector<int32_t> debuts, fins;
    thread_local std::u16string texte;
    CadreJetonise(resultat, textes, true,
                  [&](TexteNormalise const &normalise, Jetons &liste, nbk::ChaineN const &source) {
                      nbk::ChaineN const t = TexteAjuste(normalise.texte);
                      std::size_t taille = 0;
                      std::unique_ptr<char const[]> const utf8 = t.PreteUTF8(0, nullptr, &taille);
                      // The byte offsets of the library's pieces, as offsets of t:
                      // through a table of the UTF-8 form, or the string's own map
                      // should the two ever disagree.
                      nbk::MapPos octets;
                      bool const table = PositionsOctetsSentencePiece(t.Prete(), taille, debuts, fins);
                      if (!table)
                          t.PreteUTF8(0, nullptr, nullptr, &octets);
                      // A text the library cannot cut gives no piece (the pieces of
                      // an earlier text are not read again).
                      bool const coupe = Processeur->Encode(std::string_view(utf8.get()), pieces.mutable_proto()).ok();
                      if (ajouteCLSetSEP)
                          liste.Ajoute(Jeton(0, 0, IdJetonCLS(), nbk::ChaineN()));
                      std::size_t const nbPieces = coupe ? pieces.pieces_size() : 0;
                      for (std::size_t k = 0; k < nbPieces; ++k) {
                          auto const piece = pieces.pieces(static_cast<int>(k));
                          std::string const &surface = piece.surface();
                          nbk::MapPos::Intervalle interne{static_cast<int32_t>(piece.begin()),
                                                          static_cast<int32_t>(piece.end())};
                          if (table && interne.debut >= 0 && interne.debut <= interne.fin &&
                              static_cast<std::size_t>(interne.fin) <= taille)
                              interne = {std::min(debuts[static_cast<std::size_t>(interne.debut)],
                                                  fins[static_cast<std::size_t>(interne.fin)]),
                                         fins[static_cast<std::size_t>(interne.fin)]};
                          else
                              interne = (table ? nbk::MapPos(static_cast<int32_t>(t.Longueur())) : octets)
                                            .IntervalleInterneAExterne(interne, nbk::MapPos::InsertionParDefaut);
                          nbk::MapPos::Intervalle const externe =
                              normalise.carte.IntervalleInterneAExterne(interne, nbk::MapPos::InsertionParDefaut);
                          // The piece's text: its input bytes without blanks (ASCII
                          // read directly).
                          nbk::ChaineN chaine;
                          if (std::all_of(surface.begin(), surface.end(),
                                          [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
                              texte.clear();
                              for (char c : surface)
                                  if (!UniCaractere::EstBlanc(static_cast<char16_t>(c)))
                                      texte += static_cast<char16_t>(c);
                              chaine = nbk::ChaineN(texte);
                          } else {
                              chaine = nbk::ChaineN(surface.data(), nbk::ChaineN::kCodageUTF8, surface.size());
                              chaine.EnleveBlancs();
                          }
                          liste.Ajoute(Jeton(externe.debut, externe.fin, static_cast<int32_t>(piece.id()),
                                             std::move(chaine)));
                      }
                      if (ajouteCLSetSEP) {
                          auto const fin = static_cast<int32_t>(source.Longueur());
                          liste.Ajoute(Jeton(fin, fin, IdJetonSEP(), nbk::ChaineN()));
                      }
                  });
}

} // namespace AnalyseNeuronale
