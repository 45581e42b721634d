// The stored form of a words-prism word: any bytes read as a sequence of
// records, through a lexical interface that resolves fragments naming a number
// and a controller that keeps identifiers; a damaged record throws the
// foundation's deserialisation error, nothing else.

#include <memory>

#include <QString>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

class MotResultatFuzz : public fixture::MotResultatNeutre {
public:
    explicit MotResultatFuzz(int32_t no) : no(no) {}
    nbk::ChaineN IdentDico() const override { return nbk::ChaineN(u"FR"); }
    int32_t NoMot() const override { return no; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotResultatFuzz(*this); }
    int32_t no;
};

class RovavoFuzz : public fixture::InterfaceRovavoNeutre {
public:
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *, bool,
                                                                bool) override
    {
        bool ok = false;
        int const no = QString(fragment).toInt(&ok);
        return ok ? new MotResultatFuzz(no) : nullptr;
    }
};

std::string Graine(std::initializer_list<uint8_t> octets)
{
    return std::string(octets.begin(), octets.end());
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {Graine({1, 0, 0, 0, 0x82, '4', '2', 5, 0, 0, 0}), Graine({1, 0, 0, 0, 0x80, 1, 0, 0, 0}),
            Graine({1, 0, 0, 0, 0x83, 'a', 'b', 'c', 3, 0, 0, 0, 2, 0, 0, 0, 0x80, 0, 0, 0, 0})};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    static RovavoFuzz rovavo;
    nbk::TamponMemoire flux(reinterpret_cast<char *>(const_cast<uint8_t *>(donnees)), taille, false);
    try {
        while (!flux.EstALaFin()) {
            std::unique_ptr<MotPourPrismeMots> mot(MotPourPrismeMots::Deserialise(flux, &rovavo, nullptr));
            mot->hash();
            mot->EstInvalide();
        }
    } catch (nbk::exceptions::ErreurDeserialisation const &) {
    }
    return 0;
}
