#pragma once
// Tables of rows searched by key: constexpr arrays in key order, their order checked where they
// are defined (static_assert(keytable::strictlysorted(rows, &Row::key))), so a row added out of
// place fails the build instead of going unfound.
#include <cstddef>
#include <iterator>

namespace keytable {

// Every key greater than the one before: sorted, and no key twice.
template <typename Row, std::size_t N, typename Key>
constexpr bool strictlysorted(const Row (&rows)[N], Key Row::*key) {
  for (std::size_t i = 1; i < N; ++i)
    if (!(rows[i - 1].*key < rows[i].*key)) return false;
  return true;
}

// The row with the key, or null.
template <typename Row, std::size_t N, typename Key, typename K>
constexpr const Row* find(const Row (&rows)[N], Key Row::*key, const K& k) {
  std::size_t lo = 0, hi = N;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (rows[mid].*key < k)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < N && !(k < rows[lo].*key) ? &rows[lo] : nullptr;
}

}  // namespace keytable
