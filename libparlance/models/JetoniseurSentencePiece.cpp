/*
 * Cuts text with a SentencePiece model and reports the pieces as tokens placed in the caller's
 * text. The constructor loads the model, and the identifier getters then query the loaded
 * processor. Jetonise adjusts the case of the normalised text, encodes it as UTF-8, lets the
 * library cut it, and takes the byte offsets back through two maps: bytes to normalised text, then
 * normalised text to source.
 */
#include "libparlance/models/JetoniseurSentencePiece.h"

#include <string>
#include <string_view>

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

// Defined where the library's header is included: deleting the processor through the unique_ptr
// needs its complete type.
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
    // SentencePiece answers -1 when the model defines no padding piece.
    return Processeur->pad_id();
}

int JetoniseurSentencePiece::IdJetonVirgule() const
{
    return Processeur->PieceToId(",");
}

Jeton JetoniseurSentencePiece::JetonPointsDeSuspension() const
{
    // PieceToId falls back to the unknown identifier when the model lacks the piece; the token's
    // text stays the same.
    return Jeton(0, 0, Processeur->PieceToId(kPiecePointsSuspension), kPointsSuspensionSentencePiece);
}

// Lowers a text that is all capitals, then raises its first letter: "BONJOUR" gives "Bonjour", and
// "42 rue" gives "42 Rue" because the digits and the blank are passed over.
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
            // Stops at the first letter even if it needed no change. It also ends the use of v,
            // whose storage may be stale once t has been written.
            break;
        }
    }
    return t;
}

void JetoniseurSentencePiece::Jetonise(ListeJetons &resultat, Textes const &textes, bool ajouteCLSetSEP) const
{
    CadreJetonise(resultat, textes, true,
                  [&](TexteNormalise const &normalise, Jetons &liste, nbk::ChaineN const &source) {
                      nbk::ChaineN const t = TexteAjuste(normalise.texte);
                      nbk::MapPos octets;
                      std::size_t taille = 0;
                      std::unique_ptr<char const[]> const utf8 = t.PreteUTF8(0, nullptr, &taille, &octets);
                      sentencepiece::ImmutableSentencePieceText pieces;
                      // The library's status is that of its input: a text it
                      // cannot cut gives no piece.
                      (void)Processeur->Encode(std::string_view(utf8.get()), pieces.mutable_proto());
                      if (ajouteCLSetSEP)
                          liste.Ajoute(Jeton(0, 0, IdJetonCLS(), nbk::ChaineN()));
                      for (std::size_t k = 0; k < pieces.pieces_size(); ++k) {
                          auto const piece = pieces.pieces(static_cast<int>(k));
                          // The surface is the stretch of input the piece covers, not the model's
                          // piece with its U+2581 mark.
                          std::string const &surface = piece.surface();
                          nbk::ChaineN texte(surface.data(), nbk::ChaineN::kCodageUTF8, surface.size());
                          texte.EnleveBlancs();
                          // Piece offsets count UTF-8 bytes: in "Été", bytes 0 to 5 become units 0
                          // to 3, since each accented letter takes two bytes.
                          nbk::MapPos::Intervalle const interne = octets.IntervalleInterneAExterne(
                              nbk::MapPos::Intervalle{static_cast<int32_t>(piece.begin()),
                                                      static_cast<int32_t>(piece.end())},
                              nbk::MapPos::InsertionParDefaut);
                          nbk::MapPos::Intervalle const externe =
                              normalise.carte.IntervalleInterneAExterne(interne, nbk::MapPos::InsertionParDefaut);
                          liste.Ajoute(Jeton(externe.debut, externe.fin, static_cast<int32_t>(piece.id()), texte));
                      }
                      if (ajouteCLSetSEP) {
                          // An empty interval at the end of the source, already in source
                          // positions, so no map is applied.
                          auto const fin = static_cast<int32_t>(source.Longueur());
                          liste.Ajoute(Jeton(fin, fin, IdJetonSEP(), nbk::ChaineN()));
                      }
                  });
}

} // namespace AnalyseNeuronale
