/*
 * Decodes Ogg Vorbis bytes into one PCM vector, which is copied at the end into an array for the
 * caller. Lecteur cuts the bytes into pages, a Flux gathers the pages of one logical stream into
 * packets, the first three packets set up the libvorbis decoder and the later ones become samples.
 * The header loop and the audio loop draw from the same Lecteur, so a page consumed by one is gone
 * for the other. Streams that follow one another in the input are appended to the same vector.
 */
#include "libcorekit/strings/OggDecoder.h"

#include <QLoggingCategory>

#include <vorbis/codec.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcOgg, "quorvel.corekit.ogg", QtWarningMsg)

void Mets16(unsigned char *p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Mets32(unsigned char *p, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<unsigned char>(v >> (8 * k));
}

// Scales by 32767, so 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16383 once the cast drops
// the fraction. The range tests come before the cast because converting a float outside the
// int16_t range is undefined. ecrete is set on clipping and otherwise left alone, so one flag
// serves a whole batch.
int16_t EnEntier16(float x, bool &ecrete)
{
    float const f = x * 32767.f;
    if (f > 32767.f) {
        ecrete = true;
        return 32767;
    }
    if (f < -32768.f) {
        ecrete = true;
        return -32768;
    }
    // A NaN sample is silence.
    return f == f ? static_cast<int16_t>(f) : 0;
}

// The Ogg synchronisation layer over the caller's bytes, fed 4 KiB at a time.
class Lecteur {
public:
    Lecteur(unsigned char const *octets_, std::size_t n_) : octets(octets_), n(n_) { ogg_sync_init(&sync); }
    ~Lecteur() { ogg_sync_clear(&sync); }
    // A copy would share the buffer held by sync, and both destructors would release it.
    Lecteur(Lecteur const &) = delete;
    Lecteur &operator=(Lecteur const &) = delete;

    // The next whole page, false when the bytes are exhausted.
    bool PageSuivante(ogg_page &page)
    {
        for (;;) {
            // Gives 1 for a page, 0 when more bytes are needed and a negative value after skipping
            // bytes in search of a page. The page points into sync's buffer, so it must go to
            // ogg_stream_pagein before the next call here.
            int const r = ogg_sync_pageout(&sync, &page);
            if (r == 1)
                return true;
            if (r < 0) {
                qCInfo(lcOgg, "Corrupt or missing data in bitstream; continuing...");
                continue;
            }
            // An unfinished page at the end of the input is dropped. With n at 0 this returns
            // before octets is read, so octets may then be null.
            if (position >= n)
                return false;
            // 10000 bytes go in as 4096, 4096 and 1808.
            std::size_t const morceau = std::min<std::size_t>(4096, n - position);
            char *tampon = ogg_sync_buffer(&sync, static_cast<long>(morceau));
            if (tampon == nullptr)
                return false;
            std::memcpy(tampon, octets + position, morceau);
            ogg_sync_wrote(&sync, static_cast<long>(morceau));
            position += morceau;
        }
    }

private:
    ogg_sync_state sync;
    unsigned char const *octets;
    std::size_t n;
    std::size_t position = 0;
};

// One logical stream's decoder state, cleared in the order libvorbis wants.
struct Flux {
    ogg_stream_state flux;
    vorbis_info info;
    vorbis_comment commentaires;

    explicit Flux(int serie)
    {
        ogg_stream_init(&flux, serie);
        vorbis_info_init(&info);
        vorbis_comment_init(&commentaires);
    }
    ~Flux()
    {
        ogg_stream_clear(&flux);
        vorbis_comment_clear(&commentaires);
        vorbis_info_clear(&info);
    }
    Flux(Flux const &) = delete;
    Flux &operator=(Flux const &) = delete;
};

// The largest PCM size that still fits the int length together with the header: 2147483647 - 44 =
// 2147483603 bytes.
constexpr std::size_t kPCMMax = std::size_t(INT_MAX) - OggDecoder::kTailleEnteteWav;

} // namespace

// e must have room for 44 bytes. For stereo at 44100 Hz the byte rate is 44100 * 2 * 2 = 176400
// and the frame size at offset 32 is 4.
void OggDecoder::EcrisEnteteWav(unsigned char *e, uint32_t n, uint16_t canaux, uint32_t frequence)
{
    std::memcpy(e, "RIFF", 4);
    Mets32(e + 4, 36 + n);
    std::memcpy(e + 8, "WAVEfmt ", 8);
    Mets32(e + 16, 16);
    Mets16(e + 20, 1);
    Mets16(e + 22, canaux);
    Mets32(e + 24, frequence);
    Mets32(e + 28, frequence * canaux * 2u);
    Mets16(e + 32, canaux * 2u);
    Mets16(e + 34, 16);
    std::memcpy(e + 36, "data", 4);
    Mets32(e + 40, n & ~3u);
}

unsigned char *OggDecoder::DonneTableCodageWav(unsigned char const *octets, int &longueur, bool avecEntete)
{
    // The input length is read before longueur is reset, so the null return below leaves it at 0.
    std::size_t const n = octets && longueur > 0 ? static_cast<std::size_t>(longueur) : 0;
    longueur = 0;
    std::vector<unsigned char> pcm;
    pcm.reserve(std::min<std::size_t>(20 * n, kPCMMax));
    int canaux = 0;
    long frequence = 0;
    bool unFluxLu = false;
    bool tropGrand = false;

    Lecteur lecteur(octets, n);
    ogg_page page;
    ogg_packet paquet;
    while (!tropGrand && lecteur.PageSuivante(page)) {
        // ogg_stream_pagein refuses pages with another serial number, so f gathers a single
        // logical stream. Its destructor also runs on break and continue.
        Flux f(ogg_page_serialno(&page));
        if (ogg_stream_pagein(&f.flux, &page) < 0 || ogg_stream_packetout(&f.flux, &paquet) != 1 ||
            vorbis_synthesis_headerin(&f.info, &f.commentaires, &paquet) < 0) {
            qCInfo(lcOgg, "This Ogg bitstream does not contain Vorbis audio data.");
            break;
        }
        // The comment and set-up headers.
        int entetes = 0;
        bool entetesLus = true;
        // The two headers may share a page or spread over several: r == 0 asks for another page. A
        // gap (r < 0) ends the decoding, since the decoder cannot be set up without both.
        while (entetes < 2 && entetesLus) {
            if (!lecteur.PageSuivante(page)) {
                qCInfo(lcOgg, "End of file before finding all Vorbis headers!");
                entetesLus = false;
                break;
            }
            ogg_stream_pagein(&f.flux, &page);
            while (entetes < 2) {
                int const r = ogg_stream_packetout(&f.flux, &paquet);
                if (r == 0)
                    break;
                if (r < 0 || vorbis_synthesis_headerin(&f.info, &f.commentaires, &paquet) < 0) {
                    qCInfo(lcOgg, "Corrupt secondary header.");
                    entetesLus = false;
                    break;
                }
                ++entetes;
            }
        }
        if (!entetesLus)
            break;
        for (int k = 0; k < f.commentaires.comments; ++k)
            qCInfo(lcOgg, "%s", f.commentaires.user_comments[k]);
        qCInfo(lcOgg, "Bitstream is %d channel, %ldHz; encoded by %s", f.info.channels, f.info.rate,
               f.commentaires.vendor ? f.commentaires.vendor : "");
        if (!unFluxLu) {
            canaux = f.info.channels;
            frequence = f.info.rate;
            unFluxLu = true;
        }
        if (f.info.channels <= 0)
            break;

        vorbis_dsp_state dsp;
        if (vorbis_synthesis_init(&dsp, &f.info) != 0) {
            qCInfo(lcOgg, "Error: Corrupt header during playback initialization.");
            continue;
        }
        vorbis_block bloc;
        vorbis_block_init(&dsp, &bloc);
        int const nbCanaux = f.info.channels;
        // Drains the complete packets of f.flux and returns when another page is needed or the
        // output limit is reached. Here a gap is skipped and decoding goes on after it.
        auto paquets = [&]() {
            for (;;) {
                int const r = ogg_stream_packetout(&f.flux, &paquet);
                if (r == 0)
                    return;
                if (r < 0)
                    continue;
                if (vorbis_synthesis(&bloc, &paquet) == 0)
                    vorbis_synthesis_blockin(&dsp, &bloc);
                float **echantillons = nullptr;
                int nb;
                while ((nb = vorbis_synthesis_pcmout(&dsp, &echantillons)) > 0) {
                    // nb counts samples per channel: 1024 in stereo make 1024 * 2 * 2 = 4096
                    // bytes. Passing the limit gives up the whole result instead of cutting it
                    // short.
                    std::size_t const octetsLot = std::size_t(nb) * nbCanaux * 2;
                    if (pcm.size() + octetsLot > kPCMMax) {
                        tropGrand = true;
                        return;
                    }
                    bool ecrete = false;
                    std::size_t const debut = pcm.size();
                    pcm.resize(debut + octetsLot);
                    unsigned char *p = pcm.data() + debut;
                    for (int i = 0; i < nb; ++i)
                        for (int c = 0; c < nbCanaux; ++c) {
                            uint16_t const v = static_cast<uint16_t>(EnEntier16(echantillons[c][i], ecrete));
                            *p++ = static_cast<unsigned char>(v);
                            *p++ = static_cast<unsigned char>(v >> 8);
                        }
                    if (ecrete)
                        qCDebug(lcOgg, "Clipping in frame %ld", static_cast<long>(dsp.sequence));
                    // Marks the samples as taken; without it vorbis_synthesis_pcmout would offer
                    // the same ones again until the size limit stopped the loop.
                    vorbis_synthesis_read(&dsp, nb);
                }
            }
        };
        // The page that completed the headers may leave packets waiting, so they are drained
        // before another page is read.
        paquets();
        bool fin = false;
        while (!fin && !tropGrand && lecteur.PageSuivante(page)) {
            ogg_stream_pagein(&f.flux, &page);
            paquets();
            fin = ogg_page_eos(&page) != 0;
        }
        // Both go before f is destroyed, because the DSP state refers to f.info.
        vorbis_block_clear(&bloc);
        vorbis_dsp_clear(&dsp);
    }

    // Headers without any audio still give a result: a bare WAV header, or without avecEntete a
    // non-null array of length 0.
    if (!unFluxLu || tropGrand || canaux <= 0 || canaux > 0xFFFF || frequence <= 0 || frequence > INT_MAX)
        return nullptr;
    std::size_t const entete = avecEntete ? kTailleEnteteWav : 0;
    auto *resultat = new unsigned char[entete + pcm.size()];
    if (avecEntete)
        EcrisEnteteWav(resultat, static_cast<uint32_t>(pcm.size()), static_cast<uint16_t>(canaux),
                       static_cast<uint32_t>(frequence));
    if (!pcm.empty())
        std::memcpy(resultat + entete, pcm.data(), pcm.size());
    longueur = static_cast<int>(entete + pcm.size());
    return resultat;
}
