#include <gtest/gtest.h>

#include <vorbis/vorbisenc.h>

#include <QTemporaryFile>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

#include "libcorekit/strings/OggDecoder.h"

using Octets = std::vector<unsigned char>;

namespace {

uint32_t Lis32(unsigned char const *p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

uint16_t Lis16(unsigned char const *p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// An Ogg Vorbis file of a sine of the given length, encoded in memory.
Octets EncodeSinus(int canaux, long frequence, long nbTrames)
{
    Octets sortie;
    auto ecrisPage = [&](ogg_page const &page) {
        sortie.insert(sortie.end(), page.header, page.header + page.header_len);
        sortie.insert(sortie.end(), page.body, page.body + page.body_len);
    };
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, canaux, frequence, 0.4f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "essai");
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    ogg_packet entete, commentaire, code;
    vorbis_analysis_headerout(&vd, &vc, &entete, &commentaire, &code);
    ogg_stream_packetin(&os, &entete);
    ogg_stream_packetin(&os, &commentaire);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0)
        ecrisPage(page);

    long fait = 0;
    bool fin = false;
    while (!fin) {
        long const lot = std::min<long>(1024, nbTrames - fait);
        if (lot > 0) {
            float **tampon = vorbis_analysis_buffer(&vd, static_cast<int>(lot));
            for (long i = 0; i < lot; ++i)
                for (int c = 0; c < canaux; ++c)
                    tampon[c][i] = 0.5f * std::sin(2 * 3.14159265f * 440.f * float(fait + i) / float(frequence) + c);
            vorbis_analysis_wrote(&vd, static_cast<int>(lot));
            fait += lot;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet paquet;
            while (vorbis_bitrate_flushpacket(&vd, &paquet)) {
                ogg_stream_packetin(&os, &paquet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    ecrisPage(page);
                    if (ogg_page_eos(&page))
                        fin = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return sortie;
}

struct Resultat {
    std::unique_ptr<unsigned char[]> octets;
    int longueur;
};

Resultat Decode(Octets const &ogg, bool avecEntete)
{
    int longueur = static_cast<int>(ogg.size());
    unsigned char *r = OggDecoder::DonneTableCodageWav(ogg.data(), longueur, avecEntete);
    return {std::unique_ptr<unsigned char[]>(r), longueur};
}

} // namespace

TEST(OggDecoder, HeaderCarriesTheStreamsOwnChannelsAndRate)
{
    struct Cas {
        char const *nom;
        int canaux;
        long frequence;
        long trames;
    };
    Cas const cas[] = {{"mono_22050", 1, 22050, 5000}, {"stereo_44100", 2, 44100, 9000}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Octets const ogg = EncodeSinus(c.canaux, c.frequence, c.trames);
        Resultat const avec = Decode(ogg, true);
        Resultat const sans = Decode(ogg, false);
        ASSERT_NE(avec.octets, nullptr);
        ASSERT_NE(sans.octets, nullptr);
        ASSERT_EQ(avec.longueur, sans.longueur + 44);
        uint32_t const n = static_cast<uint32_t>(sans.longueur);
        EXPECT_EQ(n, uint32_t(c.trames * c.canaux * 2));
        unsigned char const *e = avec.octets.get();
        EXPECT_EQ(std::memcmp(e, "RIFF", 4), 0);
        EXPECT_EQ(Lis32(e + 4), 36 + n);
        EXPECT_EQ(std::memcmp(e + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(Lis32(e + 16), 16u);
        EXPECT_EQ(Lis16(e + 20), 1u);
        EXPECT_EQ(Lis16(e + 22), c.canaux);
        EXPECT_EQ(Lis32(e + 24), uint32_t(c.frequence));
        EXPECT_EQ(Lis32(e + 28), uint32_t(c.frequence * c.canaux * 2));
        EXPECT_EQ(Lis16(e + 32), c.canaux * 2);
        EXPECT_EQ(Lis16(e + 34), 16u);
        EXPECT_EQ(std::memcmp(e + 36, "data", 4), 0);
        EXPECT_EQ(Lis32(e + 40), n & ~3u);
        EXPECT_EQ(std::memcmp(e + 44, sans.octets.get(), n), 0);
        // Not silence: the sine is there.
        int16_t plusFort = 0;
        for (uint32_t k = 0; k + 1 < n; k += 2)
            plusFort = std::max<int16_t>(plusFort, static_cast<int16_t>(Lis16(sans.octets.get() + k)));
        EXPECT_GT(plusFort, 10000);
    }
}

TEST(OggDecoder, HeaderSizesFollowThePCMLength)
{
    unsigned char e[44];
    OggDecoder::EcrisEnteteWav(e, 1000, 1, 22050);
    EXPECT_EQ(Lis32(e + 4), 1036u);
    EXPECT_EQ(Lis32(e + 40), 1000u);
    OggDecoder::EcrisEnteteWav(e, 1002, 1, 22050);
    EXPECT_EQ(Lis32(e + 4), 1038u);
    EXPECT_EQ(Lis32(e + 40), 1000u);
    EXPECT_EQ(Lis32(e + 28), 44100u);
}

TEST(OggDecoder, UndecodableInputGivesNullAndLengthZero)
{
    Octets const ogg = EncodeSinus(1, 22050, 3000);
    struct Cas {
        char const *nom;
        Octets octets;
    };
    Cas const cas[] = {
        {"vide", {}},
        {"pas_ogg", Octets(500, 0x41)},
        {"premiere_page_seule", Octets(ogg.begin(), ogg.begin() + 40)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        for (bool entete : {false, true}) {
            Resultat const r = Decode(c.octets, entete);
            EXPECT_EQ(r.octets, nullptr);
            EXPECT_EQ(r.longueur, 0);
        }
    }
    int longueur = 10;
    EXPECT_EQ(OggDecoder::DonneTableCodageWav(nullptr, longueur, true), nullptr);
    EXPECT_EQ(longueur, 0);
}

TEST(OggDecoder, TruncatedAndDamagedStreamsNeverReadOutsideAndStayConsistent)
{
    Octets const ogg = EncodeSinus(2, 22050, 6000);
    Resultat const complet = Decode(ogg, false);
    ASSERT_NE(complet.octets, nullptr);
    for (std::size_t n = 0; n < ogg.size(); n += 97) {
        Octets coupe(ogg.begin(), ogg.begin() + n);
        Resultat const r = Decode(coupe, true);
        if (r.octets == nullptr) {
            EXPECT_EQ(r.longueur, 0);
            continue;
        }
        ASSERT_GE(r.longueur, 44);
        EXPECT_EQ(Lis32(r.octets.get() + 4), uint32_t(r.longueur - 8));
        EXPECT_LE(r.longueur - 44, complet.longueur);
    }
    Octets abime = ogg;
    for (std::size_t k = abime.size() / 3; k < abime.size(); k += 53)
        abime[k] ^= 0xA5;
    Resultat const r = Decode(abime, false);
    if (r.octets) {
        EXPECT_EQ(r.longueur % 4, 0);
    }
}

TEST(OggDecoder, TwoDecodingsOwnTheirBuffersAndWriteNothingToStandardError)
{
    Octets const ogg = EncodeSinus(1, 22050, 4000);
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    std::fflush(stderr);
    int const ancien = dup(STDERR_FILENO);
    ASSERT_GE(ancien, 0);
    ASSERT_GE(dup2(capture.handle(), STDERR_FILENO), 0);
    Resultat const a = Decode(ogg, true);
    Resultat const b = Decode(ogg, true);
    Resultat const rien = Decode(Octets(100, 7), true);
    std::fflush(stderr);
    dup2(ancien, STDERR_FILENO);
    close(ancien);
    EXPECT_EQ(capture.size(), 0);

    ASSERT_NE(a.octets, nullptr);
    ASSERT_NE(b.octets, nullptr);
    EXPECT_NE(a.octets.get(), b.octets.get());
    ASSERT_EQ(a.longueur, b.longueur);
    EXPECT_EQ(std::memcmp(a.octets.get(), b.octets.get(), a.longueur), 0);
    EXPECT_EQ(rien.octets, nullptr);
}
