#pragma once

#include <cstdint>

// Turns an Ogg Vorbis sound (the pronunciations of the dictionaries) into
// interleaved signed 16-bit little-endian PCM, optionally behind a 44-byte
// RIFF/WAVE header that announces the stream's own channel count and rate.
//
// Every call decodes into a buffer of its own, so decodings may run at once on
// several threads. Comments, stream facts and problems go to the logging
// category "quorvel.corekit.ogg" (off unless asked for), never to the standard
// error stream.
class OggDecoder {
public:
    static constexpr int kTailleEnteteWav = 44;

    // Decodes every logical stream of the longueur bytes at octets. On return
    // longueur holds the number of bytes returned: the header (when avecEntete)
    // then the PCM. The caller frees the result with delete[]. Input whose first
    // stream has no readable Vorbis headers gives null and a length of 0; damage
    // after the headers keeps what was decoded. The header describes the first
    // stream.
    static unsigned char *DonneTableCodageWav(unsigned char const *octets, int &longueur, bool avecEntete);

    // The 44-byte header for n PCM bytes: RIFF size 36 + n, PCM format, the
    // channel count and rate given, 16 bits per sample, data size n rounded down
    // to a multiple of 4.
    static void EcrisEnteteWav(unsigned char *entete, uint32_t n, uint16_t canaux, uint32_t frequence);
};
