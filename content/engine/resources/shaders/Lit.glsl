// Flat or smooth shaded geometry under the sun, with vertex colours, a texture, fog, ground shadows and
// baked lightmaps. _MainColor tints the whole, as a darker mode of a level does.
#pragma keywords LIGHTMAP_ON
#pragma default _Color 1 1 1 1
#pragma default _MainColor 1 1 1 1

uniform vec4 _Color;
uniform vec4 _MainColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _Lightmap;
uniform vec4 _LightmapST;
VARYING vec4 color;
VARYING vec2 uv;
VARYING vec2 lightmapUv;
VARYING vec3 worldPosition;
VARYING vec3 lighting;
VARYING vec3 shadowCoord;

#vertex
void main() {
  vec4 world = wp_ObjectToWorld * vec4(a_position, 1.0);
  worldPosition = world.xyz;
  lighting = wp_Lighting(mat3(wp_ObjectToWorld) * a_normal);
  shadowCoord = wp_ShadowCoord(worldPosition);
  color = a_color * _Color * _MainColor;
  uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
  lightmapUv = a_uv1 * _LightmapST.xy + _LightmapST.zw;
  gl_Position = wp_MatrixVP * world;
}

#fragment
void main() {
  vec4 albedo = color * texture(_MainTex, uv);
#ifdef LIGHTMAP_ON
  vec3 light = texture(_Lightmap, lightmapUv).rgb * 2.0;
#else
  vec3 light = lighting;
#endif
  light *= wp_GroundShadowAt(shadowCoord);
  wp_FragColor = vec4(wp_ApplyFog(albedo.rgb * light, wp_FogFactor(worldPosition)), albedo.a);
}
