// The digest of every item picture (as it goes into the library, without
// file header) and of every icon file, as they were last drawn on purpose:
// 64-bit FNV-1a over the bytes. A picture changed on purpose gets its new
// digest here; the test that holds them names it.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace kve::gfx::digests {

// By graphic index; the comment is the bitmap id.
inline constexpr std::array<std::uint64_t, 227> kPictureDigests{{
    0x1f91deef11283ed6ull,  // 131
    0xaefdd6c76ffc5290ull,  // 132
    0x000e0a9e7cb78df1ull,  // 133
    0x8a61bd17a6c25b19ull,  // 134
    0xde963fa663878dfaull,  // 135
    0x0fe101ea9364cdc0ull,  // 136
    0x54a8b69065b56c3cull,  // 137
    0xd217792226771521ull,  // 138
    0xe4ba9f9cf09f7150ull,  // 139
    0xf9cfca2f2e8e4e93ull,  // 140
    0x5298d62f63ad6641ull,  // 141
    0x9da72fb8d69bd291ull,  // 142
    0xb9d2435ab9079781ull,  // 143
    0x92e28c1ed5f95dc5ull,  // 144
    0x32f6ff24697e9ce2ull,  // 145
    0xb39507daed69dd3cull,  // 146
    0x0c715696312816f4ull,  // 147
    0x4dd4f6f9b35fd239ull,  // 148
    0xb416f0a39b5d3a14ull,  // 149
    0x773ffc9159012ce5ull,  // 150
    0xa19ba564d5526777ull,  // 151
    0xdc03b1bfeca51e2dull,  // 152
    0x38f74f99da92f41eull,  // 153
    0x46f13ff6474837beull,  // 154
    0x090419fd58873380ull,  // 155
    0xba0d99f8e3f7da6full,  // 156
    0x1853fbed40cc11a9ull,  // 157
    0xcbfa635dee39f18dull,  // 158
    0x355b9d273d2ef19aull,  // 159
    0x927dfe713ed20714ull,  // 160
    0x78469211158d1999ull,  // 161
    0x6c7f99bb8779b591ull,  // 162
    0x6d396f62b9621b4full,  // 163
    0x1012cddfb0e245b0ull,  // 164
    0xd350bd45fa58c8e0ull,  // 165
    0x7c0b56586e4b9a40ull,  // 166
    0x2702e8c828c611bfull,  // 167
    0x9f223519b273af7eull,  // 168
    0x1b3398fc3d54ca74ull,  // 169
    0xa3cf6bc61bec67fdull,  // 170
    0x4df4ec9fb249a17aull,  // 171
    0x43d65c31d2abed61ull,  // 172
    0xc865028deaf86aefull,  // 173
    0xa922a083724e95aaull,  // 174
    0x34443ecb75990173ull,  // 175
    0xc749c1ffbd37d073ull,  // 176
    0xad91dafecf2e6b70ull,  // 177
    0x519482b4f2ca3b5bull,  // 178
    0x3d4b9485b4ab9dcfull,  // 179
    0x5a6485052b0104faull,  // 180
    0x29057da7cd817747ull,  // 181
    0x6429d6e6fe6027cfull,  // 182
    0xb997b6c1a7d03775ull,  // 183
    0x32a1fb5143d0a7ceull,  // 184
    0x2174e49ba2ce890eull,  // 185
    0xdfcd8a77d98cf8c5ull,  // 186
    0x92dd02159b02269cull,  // 187
    0xf9fbbd5ef900997eull,  // 188
    0x64471e77645cb98cull,  // 189
    0x268114a44f0d1750ull,  // 190
    0x76bf515dba98f41aull,  // 191
    0x3ae3d15c79ceb146ull,  // 192
    0x393177690e5a8649ull,  // 193
    0x731f63b3d2e978ebull,  // 194
    0xfa3d2608d2e02829ull,  // 195
    0xa7db22acd3e33b63ull,  // 196
    0xf72d1cf470b58480ull,  // 197
    0x3073a11a0fb0bd85ull,  // 198
    0x523cee64b80290f7ull,  // 199
    0x248478fbf8d96cd2ull,  // 200
    0x056d944242c0e6fbull,  // 201
    0xfaf2ff9a0342610cull,  // 202
    0xec291b80738fd3b2ull,  // 203
    0xa7c64c3e3fb3f1c8ull,  // 204
    0x5fab63da10c6f779ull,  // 205
    0x945bf342bdf0e401ull,  // 206
    0x9140446ce5065b81ull,  // 207
    0xc563968c07948a8eull,  // 208
    0x3d32b3b2a30b4ba8ull,  // 209
    0xf7988d064c4ee50dull,  // 210
    0x64ab0406bccc2a53ull,  // 211
    0x34e5a06e5512f492ull,  // 212
    0x0f229c73d6fce9d8ull,  // 213
    0xa53bc176966c3111ull,  // 214
    0xec6c72e2955a0511ull,  // 215
    0xd1e1728260bed1c0ull,  // 216
    0x5e7caf6c030ee69cull,  // 217
    0x908b8941d8af2a93ull,  // 218
    0xf32f9ea4a8ae33a6ull,  // 219
    0xaa0725a428086519ull,  // 220
    0xd5ba3f1a4a61c053ull,  // 221
    0xe23d4e5cc6663eedull,  // 222
    0x9b5f584cff11e248ull,  // 223
    0x232872367467de43ull,  // 224
    0xe98bb147c3555797ull,  // 225
    0x30f1180fbb0b0a20ull,  // 226
    0xca73c9c473ae4449ull,  // 227
    0x3da9ee806b5a508bull,  // 228
    0x1d08af7bcace4c9eull,  // 229
    0x064e94f1bc15c40bull,  // 230
    0x5ad5d3ddddd463b6ull,  // 231
    0x6d461a2c2e3b26b8ull,  // 232
    0x9f10974f70dd3fc9ull,  // 233
    0x671b22fafff053a7ull,  // 234
    0xabe332acb12ab326ull,  // 235
    0x2ac947e473b6b559ull,  // 236
    0x6b82763069854807ull,  // 237
    0x30cf330712c35d5eull,  // 238
    0x749c39040d0b5f7aull,  // 239
    0x40d9242785b2bb2cull,  // 240
    0x47be542edb971e6aull,  // 241
    0x6b527d450581e2a4ull,  // 242
    0x64fdb70dacc1dfa5ull,  // 243
    0x4cc1133aa01e307dull,  // 244
    0x129ce73ea1450074ull,  // 245
    0x8ef628c461eb276dull,  // 246
    0xefc69437d6f544f4ull,  // 247
    0x760443cd598c0aeaull,  // 248
    0x2ba61685d6664d67ull,  // 249
    0xa3c67f7c97923b3aull,  // 250
    0x4215dfe82a00a241ull,  // 251
    0x3f26acdae31226a5ull,  // 252
    0x564b132da1730e2eull,  // 253
    0xa7d77cca11e68244ull,  // 254
    0xe3704e4ac8b3becbull,  // 255
    0x25fe7ed8f48e6e17ull,  // 256
    0xe9025d5dd8dc2102ull,  // 257
    0xde913db2660f6bb5ull,  // 258
    0xb5c329580c061e87ull,  // 259
    0x8eeace6a440aed0dull,  // 260
    0x05b468cc87ccd8b8ull,  // 261
    0xdc4b0f84a517d39full,  // 262
    0xb7087550fc4526cfull,  // 263
    0x47c2f578045a28b0ull,  // 264
    0xb17c374850d64224ull,  // 265
    0xe06e109fcaeaea7cull,  // 266
    0x04b4aab536baa510ull,  // 267
    0xcaf64839d8a9532cull,  // 268
    0x5c025b3150202cc8ull,  // 269
    0x344ba79810c3f9ebull,  // 270
    0x7e60a596eb52fa7cull,  // 271
    0x509f156ddafa256bull,  // 272
    0xca56dc4873559fbfull,  // 273
    0xf26d3fa4ac5644c3ull,  // 274
    0xe1d286bd7c32f60eull,  // 275
    0xc652f90a617179a4ull,  // 276
    0x64b15ece63572141ull,  // 277
    0xe8ea63083fc8d8a3ull,  // 278
    0xe17aef55841bc8c7ull,  // 279
    0x205a7ce83d1d0d0cull,  // 280
    0x54df884374f010d9ull,  // 281
    0x616f864442e73b40ull,  // 282
    0xa4f2491aed98ed95ull,  // 283
    0xfc6d8eb3b34bb8abull,  // 284
    0x2e8feca7900813b5ull,  // 285
    0x633d1f9e8c1e81c3ull,  // 286
    0xec94630d7e8ba1aaull,  // 287
    0xa51513a5dd83790eull,  // 288
    0x82bfd943dfb941c0ull,  // 289
    0x21fd1e12d9d7554full,  // 290
    0xbfbeb4e22ce0cd5eull,  // 291
    0xfc8b12a1e0c92b8full,  // 292
    0xf330685246fd4712ull,  // 293
    0xc119fd53f9335a39ull,  // 294
    0xd33f6d6ab9f4df2bull,  // 295
    0xf9e03c35f4d035f8ull,  // 296
    0xa02c2b2486bfd956ull,  // 297
    0x221deea4238ba267ull,  // 298
    0xeb93aab7916f73ccull,  // 299
    0x8dbe59df334541ffull,  // 300
    0xca2415c61d9e1cc3ull,  // 301
    0xf5b583e992ed8fefull,  // 302
    0xad2d3d0a9c8c195cull,  // 303
    0xef4cac903f8744b3ull,  // 304
    0x0e23904902cc7e13ull,  // 305
    0x93ab7f0fa0e18a86ull,  // 306
    0x96e011b382f32f62ull,  // 307
    0x462c0fb2d58c439cull,  // 308
    0x292898774fca5717ull,  // 309
    0x50864249950ffdd0ull,  // 310
    0xc6aebc25fc607ae5ull,  // 311
    0xf89859a085e69232ull,  // 312
    0xcfd6982b62370695ull,  // 313
    0xdc9c188c480961afull,  // 314
    0xe7f669994eecca12ull,  // 315
    0xe2beac26add6d24full,  // 316
    0xb25540523e044402ull,  // 317
    0x3531bdb8ad70f1d7ull,  // 318
    0x6c2709170386022aull,  // 319
    0x338c4a891980e0c2ull,  // 320
    0x83a985d3bbc284c3ull,  // 321
    0x60893dcf7601975bull,  // 322
    0xf54f9f524cab9d5cull,  // 323
    0xa604489211b49b55ull,  // 324
    0x74081b218d161c3eull,  // 325
    0x73bb7a5d071a2804ull,  // 326
    0x331ed3da5b20de8aull,  // 327
    0xb4af7a2e5df8e405ull,  // 328
    0xc35299b67a819b72ull,  // 329
    0x2025ae965a5ec46dull,  // 330
    0x86a8c897be04a81eull,  // 331
    0xc1a7297c63e7d462ull,  // 332
    0xc1306efb87dcc9bcull,  // 333
    0xc51ff14b47a14d8aull,  // 334
    0x18ddb0b8a6684679ull,  // 335
    0xbb922a511132069cull,  // 336
    0xd6640ddcd6b7dd91ull,  // 337
    0x240d9caeb9008462ull,  // 338
    0x2b45682641541e98ull,  // 339
    0x3699ce8a4923eea1ull,  // 340
    0xe9d896261a5fb83cull,  // 341
    0x0dc1173c364005fcull,  // 342
    0x994ac6dfe054ca8dull,  // 343
    0xafdaf29ae8d75225ull,  // 344
    0x7ea4daa6d4e1cc4eull,  // 345
    0xd8e0d75e94866940ull,  // 346
    0x45f2b6f224ce52feull,  // 347
    0xdebe26973cc6737dull,  // 348
    0x4c72befd493123c5ull,  // 349
    0x63607e653a7ffb45ull,  // 350
    0x0e4bdd6dad48efd5ull,  // 351
    0x408b9cabb3b5b312ull,  // 352
    0x9539830900c3dd09ull,  // 353
    0x52583cfd29c108aaull,  // 354
    0xe083606e47291b4full,  // 355
    0xc47b1cafae0d1a9aull,  // 356
    0x8da4418071e417efull,  // 357
}};

// Icon id and digest of its file.
inline constexpr std::array<std::pair<int, std::uint64_t>, 6> kIconDigests{{
    {128, 0xc6160e128f45d712ull},
    {137, 0x1e4d3bd15bd11d15ull},
    {140, 0xc3e64cae62ef7c10ull},
    {145, 0xaea79843e955668eull},
    {149, 0x1a0ba4d5bdb4a6d7ull},
    {150, 0xf040fce3e94befc5ull},
}};

}  // namespace kve::gfx::digests
