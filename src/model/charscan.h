#pragma once
// Finding rare characters (line breaks, markup, the lead characters of misread letters) in UTF-16
// text, eight characters at a time: every line of a load and every cue of an export is scanned.
#include <QtGlobal>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tivra {

// The first index from `from` on whose character is a, b or c; n when there is none. A character
// may be given more than once when fewer are wanted.
inline qsizetype FindAnyOf(const char16_t* p, qsizetype from, qsizetype n, char16_t a, char16_t b, char16_t c) {
  qsizetype i = from;
#ifdef __SSE2__
  const __m128i va = _mm_set1_epi16(short(a)), vb = _mm_set1_epi16(short(b)), vc = _mm_set1_epi16(short(c));
  for (; i + 8 <= n; i += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i hit =
        _mm_or_si128(_mm_cmpeq_epi16(chunk, va), _mm_or_si128(_mm_cmpeq_epi16(chunk, vb), _mm_cmpeq_epi16(chunk, vc)));
    const int hits = _mm_movemask_epi8(hit);
    if (hits != 0) return i + __builtin_ctz(unsigned(hits)) / 2;  // two mask bits per character
  }
#endif
  for (; i < n; ++i)
    if (p[i] == a || p[i] == b || p[i] == c) return i;
  return n;
}

}  // namespace tivra
