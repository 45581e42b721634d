// The SubRip converter on any text, through the string map in both modes, with a
// correction carried back.

#include "fuzz/FiltresFuzz.h"
#include "libtextfilters/converters/ConvertisseurSRT.h"

fuzz::Graines fuzz::FaisGraines()
{
    return fuzz::GrainesTextes({
        u"1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld",
        u"1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Hello</i>\r\n\r\n\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n{b}W{/b}",
        u"1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\n<b>un <B>deux</B> {\\an8}a < b",
        u"1\n00:00:01,000 --> 00:00:02,000\n<i>un\n\n2\n00:00:03,000 --> 00:00:04,000\ndeux</i> trois",
    });
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fuzz::EntreeFiltre const entree = fuzz::LisEntreeFiltre(donnees, taille);
    ConvertisseurSRT srt;
    fuzz::VerifieRapports(srt, entree.texte);
    fuzz::VerifieChaines(srt, entree);
    return 0;
}
