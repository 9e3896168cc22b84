// One colour, unlit, with fog.
#pragma default _Color 1 1 1 1

uniform vec4 _Color;
VARYING vec3 worldPosition;

#vertex
void main() {
  vec4 world = wp_ObjectToWorld * vec4(a_position, 1.0);
  worldPosition = world.xyz;
  gl_Position = wp_MatrixVP * world;
}

#fragment
void main() { wp_FragColor = vec4(wp_ApplyFog(_Color.rgb, wp_FogFactor(worldPosition)), _Color.a); }
