// Sprites: the texture times the vertex colour, blended, seen from both sides.
#pragma queue Transparent
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite off
#pragma cull off
#pragma default _Color 1 1 1 1

uniform vec4 _Color;
uniform sampler2D _MainTex;
VARYING vec4 color;
VARYING vec2 uv;

#vertex
void main() {
  color = a_color * _Color;
  uv = a_uv0;
  gl_Position = wp_ObjectToClip(a_position);
}

#fragment
void main() { wp_FragColor = color * texture(_MainTex, uv); }
