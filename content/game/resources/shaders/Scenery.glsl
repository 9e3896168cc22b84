// The levels' trees, cacti, rocks and bushes: lit as "Lit" is, and left out where they stand between the
// drawing camera and the wolf, so that the wolf is never hidden. _SightTarget is the wolf's body (xyz)
// and the radius of the clear way to it (w; 0 clears nothing). The edge of the way is dithered, so that
// it reads as the scenery thinning out rather than as a hole.
#pragma default _Color 1 1 1 1
#pragma default _MainColor 1 1 1 1

uniform vec4 _Color;
uniform vec4 _MainColor;
uniform vec4 _SightTarget;
VARYING vec4 color;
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
  gl_Position = wp_MatrixVP * world;
}

#fragment
// How far into the clear way a fragment lies: 1 well inside, 0 outside or behind the target.
float inTheWay() {
  if (_SightTarget.w <= 0.0) return 0.0;
  vec3 way = _SightTarget.xyz - wp_CameraPosition;
  float t = dot(worldPosition - wp_CameraPosition, way) / max(dot(way, way), 1e-4);
  if (t <= 0.0 || t >= 1.0) return 0.0;
  float off = length(worldPosition - (wp_CameraPosition + way * t));
  return 1.0 - smoothstep(_SightTarget.w * 0.7, _SightTarget.w, off);
}

void main() {
  // An ordered 4 x 4 dither: a fragment goes once the way's depth passes its threshold.
  ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
  int bayer[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
  if (inTheWay() > (float(bayer[cell.y * 4 + cell.x]) + 0.5) / 16.0) discard;
  vec3 light = lighting * wp_GroundShadowAt(shadowCoord);
  wp_FragColor = vec4(wp_ApplyFog(color.rgb * light, wp_FogFactor(worldPosition)), color.a);
}
