// The event messages of the simple corrector built from any bytes: texts of any
// UTF-16 units (lone surrogates among them), doubles of any bits (NaN and the
// infinities), integers at their limits, empty and large lists, detections and
// attributes of every kind. Every message written must be valid UTF-8 JSON that
// nlohmann-json reads, equal to the host's walk of the value.

#include <cstdlib>
#include <cstring>
#include <string>

#include "Quorvel/simple-corrector/ConversionNlohmann.h"
#include "Quorvel/simple-corrector/MessagesEvenements.h"

#include <nlohmann/json.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include "fuzz/GraineFuzz.h"

namespace {

namespace js = correcteur::simple::json;
namespace an = correcteur::analyse;
namespace as = correcteur::async;
namespace ev = correcteur::async::evenements;

// The input is read as a script: Evenement takes the first byte as the kind of event, and the
// other methods draw the fields from the bytes that follow. They all advance one shared position,
// so adding, removing or moving a read changes the meaning of every later byte. Past the end,
// zeros are supplied, so even an empty input builds a complete event. The entry point then
// converts that event to a JSON value, writes it with rapidjson and compares nlohmann's reading of
// the text with a direct conversion of the value.
class Script {
public:
    // Only a view is kept, so the input bytes must outlive the Script.
    explicit Script(std::string_view octets) : octets(octets) {}

    // The zeros given after the end also stop the building: Nombre reads them as a count of 0, so
    // remaining lists and texts are empty.
    uint8_t Octet() { return position < octets.size() ? static_cast<uint8_t>(octets[position++]) : 0; }
    // Takes sizeof(T) bytes in input order and copies them over the value, so any bit pattern can
    // come out, NaN included. T must be trivially copyable. The result follows the machine's byte
    // order: 01 00 00 00 is the integer 1 on a little-endian one.
    template <typename T>
    T Brut()
    {
        T valeur{};
        unsigned char octetsValeur[sizeof(T)];
        for (auto &o : octetsValeur)
            o = Octet();
        std::memcpy(&valeur, octetsValeur, sizeof(T));
        return valeur;
    }
    // Mostly small; one list of 3,000 elements at most per input, so that
    // nested lists stay quick to write.
    std::size_t Nombre()
    {
        // The first 255 gives 3000, and any later one falls through to 255 % 5, which is 0. A byte
        // of 7 gives 2.
        uint8_t const n = Octet();
        if (n == 255 && !grandeListe) {
            grandeListe = true;
            return 3000;
        }
        return n % 5;
    }
    int32_t Entier() { return Brut<int32_t>(); }
    // Only the first and last bytes vary and the rest stay zero, so an identifier costs two input
    // bytes instead of sixteen.
    as::Uuid Id()
    {
        as::Uuid id{};
        id.data[0] = Octet();
        id.data[15] = Octet();
        return id;
    }
    nbk::ChaineN Texte()
    {
        std::u16string t;
        // The count is read once, then doubled: 0 to 8 units, or 6000 for the large case. Each
        // unit takes two bytes, and nothing pairs the surrogates.
        for (std::size_t n = Nombre() * 2; n > 0; --n)
            t.push_back(Brut<char16_t>());
        return nbk::ChaineN(std::u16string_view(t));
    }
    UniChaine Uni() { return UniChaine(Texte()); }
    // Braces evaluate from left to right, so the first integer read is the first bound. Nothing
    // orders the two, and either may be negative.
    an::Intervalle<char> Intervalle() { return {Entier(), Entier()}; }
    eLangue Langue() { return static_cast<eLangue>(Octet() % 5); }
    template <typename F>
    auto Liste(F &&f)
    {
        // decltype does not run f, so no byte is consumed here. The count is read before the
        // elements, and a nested list reads its own count in turn.
        std::vector<decltype(f())> v;
        for (std::size_t n = Nombre(); n > 0; --n)
            v.push_back(f());
        return v;
    }

    // Remainders 0 to 9 have a case each and 10 goes to the default. A new kind needs both a case
    // and a larger divisor.
    an::GenreDetection Genre()
    {
        switch (Octet() % 11) {
        case 0: {
            an::DetectionVolet d;
            d.texte = Texte();
            d.type = an::TypeErreur{Entier()};
            d.idCorrection = Entier();
            d.cleCM = Texte();
            d.intervalleContexte = an::Intervalle<int>{Entier(), Entier()};
            // Cast from an unrestricted integer, so the value may match no enumerator.
            d.visibleSsi = static_cast<an::VisibiliteDetection>(Entier());
            d.propositionRemplacement = Texte();
            d.actionAjouter = Octet() & 1;
            return d;
        }
        case 1: {
            an::DetectionAlerte d;
            d.texte = Texte();
            d.visibleSsi = static_cast<an::VisibiliteDetection>(Octet());
            return d;
        }
        case 2: return an::DetectionVoletVigimel{Texte(), an::TypeErreur{Entier()}, Entier(), IdArticle(Langue(), Entier())};
        case 3: return an::DetectionVoletStyleSimple{an::TypeErreur{Entier()}, Entier(), true, std::nullopt};
        case 4: {
            an::DetectionVoletStyleExtraits d;
            d.extraits = Liste([&] { return an::Extrait{Entier(), Entier(), Entier()}; });
            return d;
        }
        case 5: {
            an::DetectionVoletStyleInfobulle d;
            d.texte = Texte();
            return d;
        }
        case 6: return an::DetectionVoletStyleCardinalitay{an::TypeErreur{}, Brut<int64_t>(), 0, std::nullopt};
        case 7: {
            an::DetectionPrisme d;
            d.identPrisme = Texte();
            // Without the low bit the field keeps its default and no byte is spent on a count.
            if (Octet() & 1)
                d.extraits = Liste([&] { return an::Extrait{Entier(), Entier(), Entier()}; });
            d.presentation = Entier();
            d.reglages = Liste([&] { return Texte(); });
            return d;
        }
        case 8: {
            an::DetectionVoletStyleExtraitsEtInfobulle d;
            d.texte = Texte();
            return d;
        }
        case 9: return an::DetectionVoletRevision{an::TypeErreur{Entier()}, bool(Octet() & 1)};
        default: {
            an::DetectionVoletInspectionInfobulle d;
            d.texte = Texte();
            return d;
        }
        }
    }

    // Remainders 0 to 5 have their own case, and 6 goes to the default.
    an::AttributsDetectionGlobale Attributs()
    {
        switch (Octet() % 7) {
        case 0: return an::AucunAttribut{};
        case 1: return an::AttributsTypeErreur{an::TypeErreur{Entier()}};
        case 2: return an::AttributsVariante{Texte(), Texte()};
        case 3: return an::AttributsTypePrisme{0, Texte(), Langue(), Id(), Texte()};
        case 4: return an::AttributsChaine{Texte()};
        case 5: return an::AttributsFloat{Brut<float>()};
        default: return an::AttributsIdentPrisme{Texte()};
        }
    }

    // The default stands for remainder 11. The seed loop in FaisGraines runs over the same twelve
    // kinds, so the two numbers must change together.
    as::Evenement Evenement()
    {
        switch (Octet() % 12) {
        case 0: {
            ev::AnalyseLocale a;
            // One identifier is read and stored in both places, so the event and its results name
            // the same sentence.
            a.idPhrase = a.resultats.idPhrase = Id();
            a.resultats.apostilles = Liste([&] { return an::Apostille{Entier(), Texte()}; });
            a.resultats.detections = Liste([&] {
                an::Detection d;
                d.id = Entier();
                d.intervalle = Intervalle();
                d.genre = Genre();
                d.ignorer = Octet() & 1;
                return d;
            });
            a.resultats.segments = Liste([&] { return an::Segment{0, Langue(), Intervalle(), Brut<int64_t>(), {}}; });
            return a;
        }
        case 1: {
            ev::StylesInfobulles s;
            s.css = Texte();
            return s;
        }
        case 2: {
            ev::MajStatistiquesLisibilite l;
            l.indicesDeLisibilite = Liste([&] { return Brut<double>(); });
            return l;
        }
        case 3: return an::StatistiquesLangues{Liste([&] { return Brut<double>(); })};
        case 4: {
            ev::NouvellesDetectionsGlobales n;
            // The remainder keeps the sign of the integer, so the type runs from -7 to 7: -9 gives
            // -1.
            n.typeDetections = Entier() % 8;
            n.detections = Liste([&] {
                an::DetectionGlobale d;
                d.id = Id();
                d.attributsSupplementaires = Attributs();
                return d;
            });
            n.nouveauxMots = Liste([&] {
                return an::MotPourDetectionsGlobales{Id(), Uni(), Entier(), Uni(), Langue(), {{Octet(), Brut<uint16_t>()}}};
            });
            return n;
        }
        case 5: {
            an::MajGraphe m;
            m.nouveauxNoeuds = Liste([&] {
                an::Noeud n;
                n.ident = Id();
                switch (Octet() % 3) {
                case 0: n.attributs = an::AttributsChampLexical{Texte(), Brut<double>()}; break;
                case 1: n.attributs = an::AttributsFloat{Brut<float>()}; break;
                default: n.attributs = an::AttributsOccurrence{{Id(), Intervalle()}}; break;
                }
                return n;
            });
            return m;
        }
        case 6: {
            ev::Erreur e;
            std::string octetsErreur;
            // Raw bytes, up to 12 of them outside the large case, and nothing makes them valid
            // UTF-8. The message must still come out valid.
            for (std::size_t n = Nombre() * 3; n > 0; --n)
                octetsErreur.push_back(static_cast<char>(Octet()));
            e.erreur = octetsErreur;
            e.idSession = octetsErreur;
            return e;
        }
        case 7: {
            ev::AnalyseLocaleSimple a;
            a.idPhrase = Id();
            a.resultats.detections = Liste([&] {
                an::simple::Detection d;
                d.id = Entier();
                d.titre = Texte();
                d.actions = Brut<uint32_t>();
                return d;
            });
            return a;
        }
        case 8: {
            ev::NouveauDecoupage d;
            d.versionDocument = Brut<uint32_t>();
            d.nouvellesPhrases = Liste([&] {
                return as::PhraseAnnoncee{Id(), as::Coord1D(Entier()), as::Coord1D(Entier()), bool(Octet() & 1)};
            });
            return d;
        }
        case 9: {
            ev::PropositionAjoutsDicoPersoAlertes p;
            p.ajouts = Liste([&] {
                as::AjoutDicoPersoAlertesProposay a;
                // The trigger holds either a plain text or a word reference, and the low bit
                // chooses which.
                if (Octet() & 1)
                    a.declencheur = Texte();
                else
                    a.declencheur = dicoperso::RefMot{Uni(), Texte(), Uni()};
                a.langue = Langue();
                return a;
            });
            return p;
        }
        case 10: {
            ev::LanguePrincipale l;
            // Unlike Langue(), which stays within 0 to 4, this takes any 32-bit value.
            l.languePrincipale = static_cast<eLangue>(Entier());
            return l;
        }
        default: {
            an::StatistiquesTotaux t;
            // All 64 bits come from the input, so the counts can be negative or at the type's
            // limits.
            t.nbMots = Brut<int64_t>();
            t.denominateurVerbe = Brut<int64_t>();
            return t;
        }
        }
    }

private:
    std::string_view octets;
    // Advances only while below the size, so it never passes the end.
    std::size_t position = 0;
    // Never reset: the single large list is granted once per Script, and each input has its own.
    bool grandeListe = false;
};

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (int genre = 0; genre < 12; ++genre) {
        // A body of 3s makes each count 3 until the 64 bytes run out, after which counts are 0.
        std::string g(64, '\x03');
        g[0] = static_cast<char>(genre);
        graines.push_back(g);
        // Where the second byte is a count, this asks for the large list. For kind 1 it is the
        // text's count: 6000 units, the first 31 filled by the remaining 62 bytes and the others
        // zero.
        g[1] = '\xff';
        graines.push_back(g);
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    Script script(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    // An empty input gives kind 0, a local analysis whose lists are all empty.
    as::Evenement const evenement = script.Evenement();
    // Owns the allocator that message draws its memory from, so it is declared first and destroyed
    // last.
    js::Document document;
    js::Valeur const message = js::JSONEvenement(evenement, document.GetAllocator());
    rapidjson::StringBuffer tampon;
    rapidjson::Writer<rapidjson::StringBuffer> ecrivain(tampon);
    // With its default flags the rapidjson writer returns false on NaN and the infinities, so the
    // conversion must have replaced them beforehand.
    if (!message.Accept(ecrivain))
        std::abort();
    std::string_view const texte(tampon.GetString(), tampon.GetSize());
    if (!js::EstUTF8Valide(texte))
        std::abort();
    // The last argument turns exceptions off: a text that does not parse gives a discarded value,
    // tested below.
    nlohmann::json const lu = nlohmann::json::parse(texte, nullptr, false);
    if (lu.is_discarded() || lu != js::VersNlohmann(message))
        std::abort();
    (void)lu.dump();
    return 0;
}
